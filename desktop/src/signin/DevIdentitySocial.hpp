#pragma once
#include <memory>
#include <optional>

#include "desktop/src/platform/FrameQueue.hpp"
#include "desktop/src/signin/DevIdentityClient.hpp"
#include "desktop/src/signin/SignInPrompt.hpp"
#include "game/platform/SocialSdk.hpp"

namespace kw::desktop {

// The social network on the desktop: a sign-in by name through the in-game panel at the
// development identity provider, and its Graph API. The session lasts while the program
// runs (a restart of the game keeps it; a new process starts signed out), and its token
// stays in memory only.
class DevIdentitySocial : public platform::SocialSdk {
  public:
    DevIdentitySocial(FrameQueue& queue, SignInPrompt& prompt, DevIdentityClient& client);

    bool isInitialized() override { return initialized_; }
    void init(std::function<void()> done, std::function<void(bool)> onHideUnity) override;
    void activateApp() override {}
    void logInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void()> done) override;
    void logOut() override { session_.reset(); }
    bool isLoggedIn() override { return session_.has_value(); }
    platform::AccessToken currentAccessToken() override;
    std::string graphBaseUrl() override { return client_.graphBaseUrl(); }
    void graphGet(const std::string& query,
                  std::function<void(platform::GraphResult)> done) override;
    void shareLink(const std::string& url, const std::string& title, const std::string& description,
                   std::function<void(platform::ShareResult)> done) override;

  private:
    FrameQueue& queue_;
    SignInPrompt& prompt_;
    DevIdentityClient& client_;
    bool initialized_ = false;
    std::vector<std::string> permissions_;
    std::optional<DevIdentity> session_;
};

}  // namespace kw::desktop
