#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/platform/NativeBridge.hpp"

namespace kw::sim {

struct SimBridgeCall {
    std::string op;  // "openPortal", "openWhatsApp", "openInstagram", "openFacebookApp",
                     // "shareText", "restartApp", "quitApp"
    std::vector<std::string> args;
};

// The operating system's share sheet, web view, messenger apps and restart: records
// every call. restartApp() also calls the restart hook (SimGame restarts the game).
class SimNativeBridge : public platform::NativeBridge {
  public:
    void openPortal(const std::string& url) override { record("openPortal", {url}); }
    void openWhatsApp(const std::string& text) override { record("openWhatsApp", {text}); }
    void openInstagram(const std::string& text) override { record("openInstagram", {text}); }
    void openFacebookApp(const std::string& text) override { record("openFacebookApp", {text}); }
    // Recorded as {subject, text, imagePath, chooserTitle}.
    void shareText(const std::string& subject, const std::string& text,
                   const std::string& imagePath = "",
                   const std::string& chooserTitle = "") override {
        record("shareText", {subject, text, imagePath, chooserTitle});
    }
    void restartApp() override;
    void quitApp() override;

    void setRestartHook(std::function<void()> hook) { restartHook_ = std::move(hook); }

    const std::vector<SimBridgeCall>& calls() const { return calls_; }
    int count(const std::string& op) const;
    // The last call of the operation; throws SimFailure when there was none.
    const SimBridgeCall& last(const std::string& op) const;

  private:
    void record(std::string op, std::vector<std::string> args) {
        calls_.push_back({std::move(op), std::move(args)});
    }

    std::vector<SimBridgeCall> calls_;
    std::function<void()> restartHook_;
};

}  // namespace kw::sim
