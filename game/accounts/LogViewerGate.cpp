#include "game/accounts/LogViewerGate.hpp"

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/World.hpp"
#include "game/model/SettingsKeys.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(LogViewerGate);

LogViewerGate::LogViewerGate(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params), enable(params.value("enable", false)) {}

LogViewerGate::~LogViewerGate() {
    if (screenListener_) world().onScreenLoaded.remove(screenListener_);
}

std::string LogViewerGate::DeviceAddress(World& world) {
    auto* address = world.platform().deviceAddress;
    if (!address) return kNoAddress;
    const std::string mac = address->macAddress();
    return mac.empty() ? std::string(kNoAddress) : mac;
}

bool LogViewerGate::Allows(World& world, bool viewerFlag) {
    if (viewerFlag) return true;
    auto& settings = world.settings();
    if (settings.hasKey(keywords::DebugMac) &&
        settings.getString(keywords::DebugMac) == DeviceAddress(world))
        return true;
    return settings.getString(keywords::AllUserCanDebug) == "Yes";
}

void LogViewerGate::Apply() {
    if (auto* viewer = world().platform().logViewer) viewer->setEnabled(Allows(world(), enable));
}

void LogViewerGate::awake() {
    if (!keepOnlyInstance(this)) {
        duplicate_ = true;
        return;
    }
    screenListener_ = world().onScreenLoaded.add([this](Screen&) { Apply(); });
}

void LogViewerGate::start() {
    if (!duplicate_) Apply();
}

void LogViewerGate::onDestroy() {
    if (screenListener_) world().onScreenLoaded.remove(screenListener_);
    screenListener_ = 0;
}

}  // namespace kw
