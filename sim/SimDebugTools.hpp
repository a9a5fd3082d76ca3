#pragma once
#include <string>
#include <vector>

#include "game/platform/DebugTools.hpp"

namespace kw::sim {

// The device's network address, settable; counts the queries.
class SimDeviceAddress : public platform::DeviceAddress {
  public:
    std::string macAddress() override {
        ++queries_;
        return mac_;
    }
    void setMacAddress(std::string mac) { mac_ = std::move(mac); }
    int queries() const { return queries_; }

  private:
    std::string mac_ = "02:00:00:00:00:01";
    int queries_ = 0;
};

// The developer log viewer: its switch, and every setEnabled() in order.
class SimLogViewer : public platform::LogViewer {
  public:
    void setEnabled(bool enabled) override {
        enabled_ = enabled;
        changes_.push_back(enabled);
    }
    bool enabled() override { return enabled_; }
    const std::vector<bool>& changes() const { return changes_; }

  private:
    bool enabled_ = false;
    std::vector<bool> changes_;
};

}  // namespace kw::sim
