#include "desktop/src/platform/HouseAds.hpp"

namespace kw::desktop {

using platform::AdEvent;
using platform::AdKind;

namespace {
constexpr int kHouseBanners = 3;  // the banner pictures the layer cycles through
}

HouseAds::HouseAds(FrameQueue& queue, bool instant, QObject* parent)
    : QObject(parent), queue_(queue), instant_(instant) {
    clock_.setInterval(1000);
    connect(&clock_, &QTimer::timeout, this, &HouseAds::secondPassed);
}

void HouseAds::initialize(std::function<void()> done) {
    if (done) queue_.post(std::move(done));
}

void HouseAds::setListener(std::function<void(const platform::AdNotice&)> listener) {
    listener_ = std::move(listener);
}

void HouseAds::notify(AdKind kind, AdEvent event, const std::string& unitId,
                      const std::string& message, double amount) {
    // The listener is read when the notice runs: one set later by a new run gets it.
    queue_.post([this, notice = platform::AdNotice{kind, event, unitId, message, amount}] {
        if (listener_) listener_(notice);
    });
}

void HouseAds::load(AdKind kind, const std::string& unitId) {
    if (kind != AdKind::Banner && kind != AdKind::Interstitial && kind != AdKind::Rewarded &&
        kind != AdKind::AppOpen) {
        notify(kind, AdEvent::FailedToLoad, unitId, "no house ad of this kind");
        return;
    }
    // House ads ship with the game: a load always succeeds.
    loaded_.insert({kind, unitId});
    notify(kind, AdEvent::Loaded, unitId);
}

bool HouseAds::isLoaded(AdKind kind, const std::string& unitId) {
    return loaded_.count({kind, unitId}) > 0;
}

void HouseAds::show(AdKind kind, const std::string& unitId) {
    if (!isLoaded(kind, unitId)) {
        notify(kind, AdEvent::FailedToShow, unitId, "no ad is loaded");
        return;
    }
    if (kind == AdKind::Banner) {
        if (!bannerShown_) bannerIndex_ = (bannerIndex_ + 1) % kHouseBanners;
        bannerShown_ = true;
        bannerUnit_ = unitId;
        Q_EMIT changed();
        return;
    }
    if (showing_ != Showing::None) {
        notify(kind, AdEvent::FailedToShow, unitId, "another ad is on screen");
        return;
    }
    // A shown interstitial or video is used up; the game loads the next one.
    loaded_.erase({kind, unitId});
    showing_ = kind == AdKind::Rewarded  ? Showing::Rewarded
               : kind == AdKind::AppOpen ? Showing::AppOpen
                                         : Showing::Interstitial;
    shownUnit_ = unitId;
    secondsLeft_ = totalSeconds();
    notify(kind, AdEvent::Opened, unitId);
    if (instant_) {
        finishShown(showing_ == Showing::Rewarded);
        return;
    }
    if (showing_ != Showing::AppOpen) clock_.start();
    Q_EMIT changed();
}

void HouseAds::hide(AdKind kind, const std::string& unitId) {
    if (kind == AdKind::Banner && unitId == bannerUnit_ && bannerShown_) {
        bannerShown_ = false;
        Q_EMIT changed();
    }
}

void HouseAds::destroy(AdKind kind, const std::string& unitId) {
    hide(kind, unitId);
    if (kind == AdKind::Banner) loaded_.erase({kind, unitId});
}

QString HouseAds::overlay() const {
    switch (showing_) {
        case Showing::Interstitial:
            return "interstitial";
        case Showing::Rewarded:
            return "rewarded";
        case Showing::AppOpen:
            return "appopen";
        default:
            return "";
    }
}

int HouseAds::totalSeconds() const {
    switch (showing_) {
        case Showing::Rewarded:
            return kRewardedSeconds;
        case Showing::AppOpen:
            return 0;  // closable at once
        default:
            return kInterstitialSeconds;
    }
}

bool HouseAds::closable() const {
    // A video can always be closed (early, unpaid), an app-open ad at once, an
    // interstitial after its wait.
    return showing_ == Showing::Rewarded || showing_ == Showing::AppOpen ||
           (showing_ == Showing::Interstitial && secondsLeft_ <= 0);
}

void HouseAds::secondPassed() {
    if (showing_ == Showing::None) {
        clock_.stop();
        return;
    }
    if (secondsLeft_ > 0) --secondsLeft_;
    if (secondsLeft_ > 0) {
        Q_EMIT changed();
        return;
    }
    clock_.stop();
    if (showing_ == Showing::Rewarded)
        finishShown(true);  // watched to the end
    else
        Q_EMIT changed();  // the interstitial may be closed now
}

void HouseAds::close() {
    if (!closable()) return;
    finishShown(false);
}

void HouseAds::tap() {
    if (showing_ != Showing::None)
        notify(shownKind(), AdEvent::Clicked, shownUnit_);
    else if (bannerShown_)
        notify(AdKind::Banner, AdEvent::Clicked, bannerUnit_);
}

platform::AdKind HouseAds::shownKind() const {
    switch (showing_) {
        case Showing::Rewarded:
            return AdKind::Rewarded;
        case Showing::AppOpen:
            return AdKind::AppOpen;
        default:
            return AdKind::Interstitial;
    }
}

void HouseAds::onAppForeground(std::function<void()> handler) {
    foreground_ = std::move(handler);
}

void HouseAds::foreground() {
    // The handler is read when the notice runs: one set later by a new run gets it.
    queue_.post([this] {
        if (foreground_) foreground_();
    });
}

void HouseAds::finishShown(bool earned) {
    const AdKind kind = shownKind();
    if (earned && kind == AdKind::Rewarded) notify(kind, AdEvent::Earned, shownUnit_, "coins", 1);
    notify(kind, AdEvent::Closed, shownUnit_);
    showing_ = Showing::None;
    shownUnit_.clear();
    secondsLeft_ = 0;
    clock_.stop();
    Q_EMIT changed();
}

}  // namespace kw::desktop
