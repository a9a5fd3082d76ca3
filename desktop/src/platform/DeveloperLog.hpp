#pragma once
#include <deque>
#include <functional>
#include <string>

#include "game/platform/DebugTools.hpp"
#include "game/platform/Device.hpp"

namespace kw::desktop {

// The developer log: lines go to standard error and to the log viewer, which the core
// enables for allowed devices and the front end opens by its key gesture.
class DeveloperLog : public platform::LogSink, public platform::LogViewer {
  public:
    void write(const std::string& line) override;
    void setEnabled(bool enabled) override { enabled_ = enabled; }
    bool enabled() override { return enabled_; }

    const std::deque<std::string>& recent() const { return recent_; }
    // Called with every new line (the viewer shows it).
    std::function<void(const std::string&)> onLine;
    // Keep the console quiet (benchmarks); the viewer still gets the lines.
    void setEcho(bool echo) { echo_ = echo; }

  private:
    std::deque<std::string> recent_;
    bool enabled_ = false;
    bool echo_ = true;
};

}  // namespace kw::desktop
