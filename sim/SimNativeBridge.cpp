#include "sim/SimNativeBridge.hpp"

#include "sim/SimFailure.hpp"

namespace kw::sim {

void SimNativeBridge::restartApp() {
    record("restartApp", {});
    if (restartHook_) restartHook_();
}

void SimNativeBridge::quitApp() {
    record("quitApp", {});
}

int SimNativeBridge::count(const std::string& op) const {
    int n = 0;
    for (const auto& c : calls_)
        if (c.op == op) ++n;
    return n;
}

const SimBridgeCall& SimNativeBridge::last(const std::string& op) const {
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
        if (it->op == op) return *it;
    throw SimFailure("the native bridge never got " + op);
}

}  // namespace kw::sim
