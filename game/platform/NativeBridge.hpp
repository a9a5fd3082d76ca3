#pragma once
#include <string>

namespace kw::platform {

// The operating system's share sheet, the in-app web view, messenger apps and restart.
class NativeBridge {
  public:
    virtual ~NativeBridge() = default;
    virtual void openPortal(const std::string& url) = 0;
    virtual void openWhatsApp(const std::string& text) = 0;
    virtual void openInstagram(const std::string& text) = 0;
    virtual void openFacebookApp(const std::string& text) = 0;
    // Shares a text, and a picture file when `imagePath` is not empty. With a
    // `chooserTitle` the system's chooser opens under that title (the share sheet's chooser
    // form); without one the share goes out directly.
    virtual void shareText(const std::string& subject, const std::string& text,
                           const std::string& imagePath = "",
                           const std::string& chooserTitle = "") = 0;
    // Starts the game anew from its start screen with a fresh process state.
    virtual void restartApp() = 0;
    // Ends the application (the main menu's quit panel).
    virtual void quitApp() = 0;
};

}  // namespace kw::platform
