#pragma once
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/platform/AdNetwork.hpp"
#include "sim/SimEvents.hpp"

namespace kw::sim {

struct SimAdCall {
    std::string op;  // "load", "show", "hide", "destroy", "position"
    platform::AdKind kind = platform::AdKind::Banner;
    std::string unitId;
    bool operator==(const SimAdCall&) const = default;
};

// How a full-screen ad behaves when shown.
enum class SimAdOutcome {
    Watched,      // Opened, Earned (rewarded only), Closed
    ClosedEarly,  // Opened, Closed
    FailsToShow,  // FailedToShow
    Manual,       // nothing: the test raises every notice with notify()
};

// The ad network. Every notice reaches the game's listener through the EventQueue, in
// the order raised. By default a load is answered by Loaded on the next frame and a
// shown full-screen ad runs as a watched one; showing one that is not loaded fails to
// show. A full-screen ad is used up once shown.
class SimAdNetwork : public platform::AdNetwork {
  public:
    explicit SimAdNetwork(SimEvents& events) : events_(events) {}

    void initialize(std::function<void()> done) override;
    void setListener(std::function<void(const platform::AdNotice&)> listener) override;
    void load(platform::AdKind kind, const std::string& unitId) override;
    bool isLoaded(platform::AdKind kind, const std::string& unitId) override;
    void show(platform::AdKind kind, const std::string& unitId) override;
    void hide(platform::AdKind kind, const std::string& unitId) override;
    void destroy(platform::AdKind kind, const std::string& unitId) override;
    void setBannerPosition(const std::string& unitId, platform::BannerPosition position) override;
    void onAppForeground(std::function<void()> handler) override;

    // Scripting.
    void setAutoLoad(bool autoLoad) { autoLoad_ = autoLoad; }
    // Loads of this kind fail with FailedToLoad (with auto-load on).
    void setLoadFails(platform::AdKind kind, bool fails);
    void setOutcome(SimAdOutcome outcome) { outcome_ = outcome; }
    void setReward(std::string type, double amount);
    // Raises a notice as the network would; the game sees it on the next frame.
    void notify(platform::AdKind kind, platform::AdEvent event, const std::string& unitId = "",
                const std::string& message = "", double amount = 0);
    // The application comes back to the foreground.
    void foreground();

    // Records.
    int initializeCalls() const { return initializeCalls_; }
    const std::vector<SimAdCall>& calls() const { return calls_; }
    int count(const std::string& op, platform::AdKind kind) const;
    // Notices handed to the game's listener, in order.
    const std::vector<platform::AdNotice>& delivered() const { return delivered_; }
    bool bannerShown(const std::string& unitId) const { return bannersShown_.contains(unitId); }
    platform::BannerPosition bannerPosition() const { return position_; }

    void newRun();

  private:
    using Key = std::pair<platform::AdKind, std::string>;
    static bool fullScreen(platform::AdKind kind);

    SimEvents& events_;
    std::function<void(const platform::AdNotice&)> listener_;
    std::function<void()> onForeground_;
    bool autoLoad_ = true;
    std::set<platform::AdKind> failingLoads_;
    SimAdOutcome outcome_ = SimAdOutcome::Watched;
    std::string rewardType_ = "coins";
    double rewardAmount_ = 1;
    std::set<Key> loaded_;
    std::set<std::string> bannersShown_;
    platform::BannerPosition position_ = platform::BannerPosition::Bottom;
    int initializeCalls_ = 0;
    std::vector<SimAdCall> calls_;
    std::vector<platform::AdNotice> delivered_;
};

}  // namespace kw::sim
