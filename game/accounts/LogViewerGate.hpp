#pragma once
#include <string>

#include "game/engine/Behaviour.hpp"
#include "game/engine/Listeners.hpp"

namespace kw {

class Screen;

// The gate of the developer log viewer: the viewer may open on this device when its own
// enable flag is set, when the remote keyword "DebugMac" equals the device's network
// address exactly, or when "AllUserCanDebug" is "Yes" (tested in that order; exact,
// case-sensitive texts). An address that cannot be read stands as "No find MACAddress".
//
// The platform's viewer asks whether it is enabled when its gesture completes; this
// behaviour (one per run, on the start screen) sets that switch when it starts and again
// after every screen change, so a new keyword list takes effect with the next screen.
// Design parameter: "enable" (the viewer's own enable flag, default false).
class LogViewerGate : public Behaviour {
  public:
    static constexpr const char* kNoAddress = "No find MACAddress";

    LogViewerGate(World& world, View* host, const nlohmann::json& params);
    ~LogViewerGate() override;

    static bool Allows(World& world, bool viewerFlag);
    // The device's network address, or kNoAddress.
    static std::string DeviceAddress(World& world);

    bool enable = false;

    void Apply();

    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    Listeners<Screen&>::Id screenListener_ = 0;
    bool duplicate_ = false;
};

}  // namespace kw
