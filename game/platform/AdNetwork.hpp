#pragma once
#include <functional>
#include <string>

namespace kw::platform {

enum class AdKind { Banner, Interstitial, Rewarded, AppOpen, Native };

enum class AdEvent {
    Loaded,
    FailedToLoad,
    Opened,
    FailedToShow,
    Closed,
    Earned,  // rewarded video watched to the end
    Clicked,
};

struct AdNotice {
    AdKind kind;
    AdEvent event;
    std::string unitId;
    std::string message;  // error text, or the reward type on Earned
    double amount = 0;    // reward amount on Earned
};

enum class BannerPosition { Top, Bottom };

// The ad network. Every notice runs on the frame loop, in the order the network raised it.
class AdNetwork {
  public:
    virtual ~AdNetwork() = default;
    virtual void initialize(std::function<void()> done) = 0;
    virtual void setListener(std::function<void(const AdNotice&)> listener) = 0;
    virtual void load(AdKind kind, const std::string& unitId) = 0;
    virtual bool isLoaded(AdKind kind, const std::string& unitId) = 0;
    virtual void show(AdKind kind, const std::string& unitId) = 0;
    virtual void hide(AdKind kind, const std::string& unitId) = 0;
    virtual void destroy(AdKind kind, const std::string& unitId) = 0;
    virtual void setBannerPosition(const std::string& unitId, BannerPosition position) = 0;
    // Called when the application returns to the foreground.
    virtual void onAppForeground(std::function<void()> handler) = 0;
};

}  // namespace kw::platform
