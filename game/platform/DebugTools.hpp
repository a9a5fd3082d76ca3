#pragma once
#include <string>

namespace kw::platform {

// The device's network (MAC) address, six pairs of hex digits separated by ":".
class DeviceAddress {
  public:
    virtual ~DeviceAddress() = default;
    virtual std::string macAddress() = 0;
};

// The developer log viewer that opens by a gesture; enabled only for allowed devices.
class LogViewer {
  public:
    virtual ~LogViewer() = default;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool enabled() = 0;
};

}  // namespace kw::platform
