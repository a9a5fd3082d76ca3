/*
 * Answers each request with a fixed result by posting the callback to the frame queue, and skips
 * the post when the callback is empty. The only state that changes is the initialized flag.
 */
#include "desktop/src/platform/Placeholders.hpp"

namespace kw::desktop {

void PlaceholderSocial::init(std::function<void()> done, std::function<void(bool)>) {
    // Set before the callback is queued, so isInitialized() is already true when it runs.
    initialized_ = true;
    if (done) queue_.post(std::move(done));
}

// The callback carries no result; the caller learns the outcome from isLoggedIn(), which stays
// false.
void PlaceholderSocial::logInWithReadPermissions(const std::vector<std::string>&,
                                                 std::function<void()> done) {
    if (done) queue_.post(std::move(done));
}

void PlaceholderSocial::graphGet(const std::string&,
                                 std::function<void(platform::GraphResult)> done) {
    if (done) queue_.post([done] { done({"not logged in", ""}); });
}

void PlaceholderSocial::shareLink(const std::string&, const std::string&, const std::string&,
                                  std::function<void(platform::ShareResult)> done) {
    if (done) queue_.post([done] { done({true, "", ""}); });
}

void PlaceholderGamePlatform::authenticate(std::function<void(bool success)> done) {
    if (done) queue_.post([done] { done(false); });
}

}  // namespace kw::desktop
