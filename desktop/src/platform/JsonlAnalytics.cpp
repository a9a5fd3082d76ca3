/*
 * Appends each event as one JSON object with a millisecond timestamp, reopening the file per call
 * so no handle stays open between events.
 */
#include "desktop/src/platform/JsonlAnalytics.hpp"

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

namespace kw::desktop {

void JsonlAnalytics::logEvent(const std::string& name,
                              const std::map<std::string, std::string>& parameters) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    // Invalid UTF-8 is replaced in the dump, which would otherwise throw; the -1 indent keeps the
    // object on one line.
    nlohmann::json line = {{"time", ms}, {"event", name}, {"parameters", parameters}};
    std::ofstream(file_, std::ios::app)
        << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
}

}  // namespace kw::desktop
