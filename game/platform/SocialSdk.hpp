#pragma once
#include <functional>
#include <string>
#include <vector>

namespace kw::platform {

struct AccessToken {
    std::string userId;
    std::string tokenString;
    std::vector<std::string> permissions;
};

struct GraphResult {
    std::string error;    // empty on success
    std::string rawText;  // the answer body (JSON)
};

struct ShareResult {
    bool cancelled = false;
    std::string error;
    std::string postId;
};

// The social network's login SDK with its Graph API. Callbacks run on the frame loop.
class SocialSdk {
  public:
    virtual ~SocialSdk() = default;
    virtual bool isInitialized() = 0;
    // `onHideUnity` reports whether the game is shown while the SDK's own UI is up.
    virtual void init(std::function<void()> done,
                      std::function<void(bool gameShown)> onHideUnity) = 0;
    virtual void activateApp() = 0;
    virtual void logInWithReadPermissions(const std::vector<std::string>& permissions,
                                          std::function<void()> done) = 0;
    virtual void logOut() = 0;
    virtual bool isLoggedIn() = 0;
    // The current token; empty fields when not logged in.
    virtual AccessToken currentAccessToken() = 0;
    // The address that Graph API paths are relative to, ending in "/".
    virtual std::string graphBaseUrl() = 0;
    virtual void graphGet(const std::string& query, std::function<void(GraphResult)> done) = 0;
    virtual void shareLink(const std::string& url, const std::string& title,
                           const std::string& description,
                           std::function<void(ShareResult)> done) = 0;
};

}  // namespace kw::platform
