#include "sim/SimAdNetwork.hpp"

#include <algorithm>

namespace kw::sim {

using platform::AdEvent;
using platform::AdKind;

bool SimAdNetwork::fullScreen(AdKind kind) {
    return kind == AdKind::Interstitial || kind == AdKind::Rewarded || kind == AdKind::AppOpen;
}

void SimAdNetwork::initialize(std::function<void()> done) {
    ++initializeCalls_;
    events_.post([done = std::move(done)] {
        if (done) done();
    });
}

void SimAdNetwork::setListener(std::function<void(const platform::AdNotice&)> listener) {
    listener_ = std::move(listener);
}

void SimAdNetwork::load(AdKind kind, const std::string& unitId) {
    calls_.push_back({"load", kind, unitId});
    if (!autoLoad_) return;
    if (failingLoads_.contains(kind))
        notify(kind, AdEvent::FailedToLoad, unitId, "No fill");
    else
        notify(kind, AdEvent::Loaded, unitId);
}

bool SimAdNetwork::isLoaded(AdKind kind, const std::string& unitId) {
    return loaded_.contains({kind, unitId});
}

void SimAdNetwork::show(AdKind kind, const std::string& unitId) {
    calls_.push_back({"show", kind, unitId});
    if (!fullScreen(kind)) {
        bannersShown_.insert(unitId);
        return;
    }
    if (outcome_ == SimAdOutcome::Manual) return;
    // A shown full-screen ad is used up, whether it shows or fails to.
    const bool wasLoaded = loaded_.erase({kind, unitId}) > 0;
    if (outcome_ == SimAdOutcome::FailsToShow || !wasLoaded) {
        notify(kind, AdEvent::FailedToShow, unitId, wasLoaded ? "Internal error" : "Ad not loaded");
        return;
    }
    notify(kind, AdEvent::Opened, unitId);
    if (kind == AdKind::Rewarded && outcome_ == SimAdOutcome::Watched)
        notify(kind, AdEvent::Earned, unitId, rewardType_, rewardAmount_);
    notify(kind, AdEvent::Closed, unitId);
}

void SimAdNetwork::hide(AdKind kind, const std::string& unitId) {
    calls_.push_back({"hide", kind, unitId});
    bannersShown_.erase(unitId);
}

void SimAdNetwork::destroy(AdKind kind, const std::string& unitId) {
    calls_.push_back({"destroy", kind, unitId});
    loaded_.erase({kind, unitId});
    bannersShown_.erase(unitId);
}

void SimAdNetwork::setBannerPosition(const std::string& unitId, platform::BannerPosition position) {
    calls_.push_back({"position", AdKind::Banner, unitId});
    position_ = position;
}

void SimAdNetwork::onAppForeground(std::function<void()> handler) {
    onForeground_ = std::move(handler);
}

void SimAdNetwork::setLoadFails(AdKind kind, bool fails) {
    if (fails)
        failingLoads_.insert(kind);
    else
        failingLoads_.erase(kind);
}

void SimAdNetwork::setReward(std::string type, double amount) {
    rewardType_ = std::move(type);
    rewardAmount_ = amount;
}

void SimAdNetwork::notify(AdKind kind, AdEvent event, const std::string& unitId,
                          const std::string& message, double amount) {
    // The network's own state changes when it raises the notice.
    if (event == AdEvent::Loaded) loaded_.insert({kind, unitId});
    if (event == AdEvent::FailedToLoad) loaded_.erase({kind, unitId});
    if (fullScreen(kind) && (event == AdEvent::Opened || event == AdEvent::FailedToShow))
        loaded_.erase({kind, unitId});
    events_.post([this, notice = platform::AdNotice{kind, event, unitId, message, amount}] {
        delivered_.push_back(notice);
        if (listener_) listener_(notice);
    });
}

void SimAdNetwork::foreground() {
    events_.post([this] {
        if (onForeground_) onForeground_();
    });
}

int SimAdNetwork::count(const std::string& op, AdKind kind) const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const SimAdCall& c) {
        return c.op == op && c.kind == kind;
    }));
}

void SimAdNetwork::newRun() {
    listener_ = nullptr;
    onForeground_ = nullptr;
    loaded_.clear();
    bannersShown_.clear();
}

}  // namespace kw::sim
