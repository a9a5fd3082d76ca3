#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "game/platform/NativeBridge.hpp"

namespace kw::desktop {

// The phone's share sheet, web view and restart on a desktop: a share copies its text to
// the clipboard and writes it (with its picture) into the shares folder; the web view and
// messenger apps are the system browser; restart rebuilds the game from its start screen.
class DesktopBridge : public platform::NativeBridge {
  public:
    struct Hooks {
        std::function<void(const std::string& url)> openUrl;
        std::function<void(const std::string& text)> setClipboard;
        // Shows a short confirmation to the player.
        std::function<void(const std::string& message)> notify;
        std::function<void()> restart;
    };

    DesktopBridge(std::filesystem::path sharesDir, Hooks hooks);

    void openPortal(const std::string& url) override;
    void openWhatsApp(const std::string& text) override;
    void openInstagram(const std::string& text) override;
    void openFacebookApp(const std::string& text) override;
    void shareText(const std::string& subject, const std::string& text,
                   const std::string& imagePath = "",
                   const std::string& chooserTitle = "") override;
    void restartApp() override;
    void quitApp() override;

    // The folder of the last share written (for tests); empty before any.
    const std::filesystem::path& lastShare() const { return lastShare_; }

  private:
    std::filesystem::path sharesDir_;
    Hooks hooks_;
    std::filesystem::path lastShare_;
};

}  // namespace kw::desktop
