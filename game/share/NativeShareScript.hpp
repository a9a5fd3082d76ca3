#pragma once
#include <string>

#include "game/engine/Behaviour.hpp"

namespace kw {

// The share element of a screen: shares the invitation text alone, or together with the
// picture that ships with the game, through the platform's share service. Its texts are
// fixed when it starts. Design parameter "bind": {"<button>": "shareImage" |
// "ShareOnlyTextApp"}.
class NativeShareScript : public Behaviour {
  public:
    NativeShareScript(World& world, View* host, const nlohmann::json& params);

    std::string shareText;
    std::string gameLink;
    std::string subject;
    std::string imageName = "English";
    bool isProcessing = false;

    // Starts a picture share unless one is under way: at the end of the frame the
    // picture is written to the data folder under the local time
    // ("yyyy-MM-dd-HHmmss.png", overwriting one of the same name) and shared with the text.
    void shareImage();
    // Shares the text alone.
    void ShareOnlyTextApp();
    // The message of both shares.
    std::string Message() const { return shareText + gameLink; }

    void bind() override;
    void start() override;

  private:
    void SharePicture();
};

namespace share {
// Whether this device has a share service behind the native bridge (Android's send
// intent, the desktop front end's stand-in).
bool CanShare(World& world);
// "yyyy-MM-dd-HHmmss" of the device's local time.
std::string LocalStamp(World& world);
}  // namespace share

}  // namespace kw
