#pragma once
#include <string>

#include "desktop/src/platform/FrameQueue.hpp"
#include "game/platform/GamePlatform.hpp"
#include "game/platform/SocialSdk.hpp"

namespace kw::desktop {

// Placeholders for the outside services a desktop does not have yet (the identity provider
// comes later; the ads are HouseAds). They answer every call the way the real services
// answer when they have nothing to offer, always on the frame loop.

// Social network: initialises; a login ends without a session, as when cancelled.
class PlaceholderSocial : public platform::SocialSdk {
  public:
    explicit PlaceholderSocial(FrameQueue& queue) : queue_(queue) {}
    bool isInitialized() override { return initialized_; }
    void init(std::function<void()> done, std::function<void(bool)> onHideUnity) override;
    void activateApp() override {}
    void logInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void()> done) override;
    void logOut() override {}
    bool isLoggedIn() override { return false; }
    platform::AccessToken currentAccessToken() override { return {}; }
    std::string graphBaseUrl() override { return "https://graph.invalid/"; }
    void graphGet(const std::string& query,
                  std::function<void(platform::GraphResult)> done) override;
    void shareLink(const std::string& url, const std::string& title, const std::string& description,
                   std::function<void(platform::ShareResult)> done) override;

  private:
    FrameQueue& queue_;
    bool initialized_ = false;
};

// Game platform: sign-in fails.
class PlaceholderGamePlatform : public platform::GamePlatform {
  public:
    explicit PlaceholderGamePlatform(FrameQueue& queue) : queue_(queue) {}
    void configureAndActivate() override {}
    void authenticate(std::function<void(bool success)> done) override;
    bool isAuthenticated() override { return false; }
    std::string userId() override { return ""; }
    std::string userName() override { return ""; }
    std::string email() override { return ""; }
    std::string avatarUrl() override { return ""; }
    void reportProgress(const std::string&, double) override {}
    void reportScore(const std::string&, long long) override {}
    void showAchievements() override {}
    void showLeaderboards() override {}

  private:
    FrameQueue& queue_;
};

}  // namespace kw::desktop
