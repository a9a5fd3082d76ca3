#include "desktop/src/platform/Placeholders.hpp"

namespace kw::desktop {

void PlaceholderAds::initialize(std::function<void()> done) {
    if (done) queue_.post(std::move(done));
}

void PlaceholderAds::setListener(std::function<void(const platform::AdNotice&)> listener) {
    listener_ = std::move(listener);
}

void PlaceholderAds::notify(platform::AdKind kind, platform::AdEvent event,
                            const std::string& unitId, const std::string& message) {
    queue_.post([this, notice = platform::AdNotice{kind, event, unitId, message, 0}] {
        if (listener_) listener_(notice);
    });
}

void PlaceholderAds::load(platform::AdKind kind, const std::string& unitId) {
    notify(kind, platform::AdEvent::FailedToLoad, unitId, "no ads on this desktop build");
}

void PlaceholderAds::show(platform::AdKind kind, const std::string& unitId) {
    notify(kind, platform::AdEvent::FailedToShow, unitId, "no ad is loaded");
}

void PlaceholderSocial::init(std::function<void()> done, std::function<void(bool)>) {
    initialized_ = true;
    if (done) queue_.post(std::move(done));
}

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
