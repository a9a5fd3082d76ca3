#pragma once
#include <optional>

#include "desktop/src/platform/FrameQueue.hpp"
#include "desktop/src/signin/DevIdentityClient.hpp"
#include "desktop/src/signin/SignInPrompt.hpp"
#include "game/platform/GamePlatform.hpp"

namespace kw::desktop {

// The game platform on the desktop: its sign-in goes through the same in-game panel and
// development identity provider as the social network, so two desktop players never share
// one identity. Achievements and leaderboards have nothing to show.
class DevIdentityGamePlatform : public platform::GamePlatform {
  public:
    DevIdentityGamePlatform(FrameQueue& queue, SignInPrompt& prompt, DevIdentityClient& client);

    void configureAndActivate() override {}
    void authenticate(std::function<void(bool success)> done) override;
    bool isAuthenticated() override { return session_.has_value(); }
    std::string userId() override { return session_ ? session_->userId : ""; }
    std::string userName() override { return session_ ? session_->name : ""; }
    std::string email() override { return ""; }
    std::string avatarUrl() override;
    std::string identityToken() override { return session_ ? session_->token : ""; }
    void reportProgress(const std::string&, double) override {}
    void reportScore(const std::string&, long long) override {}
    void showAchievements() override {}
    void showLeaderboards() override {}

  private:
    FrameQueue& queue_;
    SignInPrompt& prompt_;
    DevIdentityClient& client_;
    std::optional<DevIdentity> session_;
};

}  // namespace kw::desktop
