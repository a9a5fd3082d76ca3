#pragma once
#include <filesystem>

#include "game/platform/Analytics.hpp"

namespace kw::desktop {

// Analytics stand-in: each event is one JSON line appended to a file in the data folder.
class JsonlAnalytics : public platform::Analytics {
  public:
    explicit JsonlAnalytics(std::filesystem::path file) : file_(std::move(file)) {}
    void logEvent(const std::string& name,
                  const std::map<std::string, std::string>& parameters = {}) override;

  private:
    std::filesystem::path file_;
};

}  // namespace kw::desktop
