#pragma once
#include <map>
#include <string>

namespace kw::platform {

// Analytics events with text parameters ("sign_up", "login", "level_start", "share"...).
class Analytics {
  public:
    virtual ~Analytics() = default;
    virtual void logEvent(const std::string& name,
                          const std::map<std::string, std::string>& parameters = {}) = 0;
};

}  // namespace kw::platform
