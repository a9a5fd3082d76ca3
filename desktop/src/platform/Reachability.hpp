#pragma once

namespace kw::desktop {

// Whether the device has a network, from the operating system's network state. When
// the system reports nothing (no backend, or an unknown state) the network counts as
// reachable. A forced "no network" (tests, --offline) overrides everything.
class Reachability {
  public:
    explicit Reachability(bool forcedOffline);
    bool reachable() const;
    bool forcedOffline() const { return forcedOffline_; }

  private:
    bool forcedOffline_;
    bool backend_ = false;
};

}  // namespace kw::desktop
