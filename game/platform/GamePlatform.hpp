#pragma once
#include <functional>
#include <string>

namespace kw::platform {

// The game platform's sign-in. Callbacks run on the frame loop.
class GamePlatform {
  public:
    virtual ~GamePlatform() = default;
    virtual void configureAndActivate() = 0;
    virtual void authenticate(std::function<void(bool success)> done) = 0;
    virtual bool isAuthenticated() = 0;
    virtual std::string userId() = 0;
    virtual std::string userName() = 0;
    virtual std::string email() = 0;
    virtual std::string avatarUrl() = 0;
    // A token of the signed-in player that the game server can check with the platform's
    // identity provider; "" where the platform gives none.
    virtual std::string identityToken() { return ""; }
    virtual void reportProgress(const std::string& achievement, double progress) = 0;
    virtual void reportScore(const std::string& board, long long score) = 0;
    virtual void showAchievements() = 0;
    virtual void showLeaderboards() = 0;
};

}  // namespace kw::platform
