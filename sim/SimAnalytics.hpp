#pragma once
#include <map>
#include <string>
#include <vector>

#include "game/platform/Analytics.hpp"

namespace kw::sim {

struct SimAnalyticsEvent {
    std::string name;
    std::map<std::string, std::string> parameters;
};

// Analytics that keeps every event in order.
class SimAnalytics : public platform::Analytics {
  public:
    void logEvent(const std::string& name,
                  const std::map<std::string, std::string>& parameters = {}) override {
        events_.push_back({name, parameters});
    }

    const std::vector<SimAnalyticsEvent>& events() const { return events_; }
    int count(const std::string& name) const;
    // The last event of the name; throws SimFailure when there was none.
    const SimAnalyticsEvent& last(const std::string& name) const;
    void clear() { events_.clear(); }

  private:
    std::vector<SimAnalyticsEvent> events_;
};

}  // namespace kw::sim
