#include "sim/SimAnalytics.hpp"

#include "sim/SimFailure.hpp"

namespace kw::sim {

int SimAnalytics::count(const std::string& name) const {
    int n = 0;
    for (const auto& e : events_)
        if (e.name == name) ++n;
    return n;
}

const SimAnalyticsEvent& SimAnalytics::last(const std::string& name) const {
    for (auto it = events_.rbegin(); it != events_.rend(); ++it)
        if (it->name == name) return *it;
    throw SimFailure("no analytics event \"" + name + "\" was logged");
}

}  // namespace kw::sim
