#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/engine/Behaviour.hpp"
#include "game/engine/Coroutine.hpp"

namespace kw {

// The result panel: shows the winner's name and prize, shares a screenshot of the screen
// through the share sheet (on a device only), or saves one in the device's picture folder
// under "Kwelmora/". Its decoration turns 8 degrees a second while the panel is shown.
//
// Design parameters: "disableObjs" (names of views hidden while the screen is captured),
// "rotatingObj" (name of the turning decoration), "blickAnim" (name of the flash view with
// the clip "Play"), and the buttons "share" / "save" / "home" (names of views whose clicks
// call OnShareButtonClick / OnSaveImage / OnHome; each optional).
class GameOverFinal : public Behaviour {
  public:
    static constexpr double kDegreesPerSecond = 8;
    // The title of the share sheet's chooser for the screenshot.
    static constexpr const char* kChooserTitle = "Share your high score";

    GameOverFinal(World& world, View* host, const nlohmann::json& params);

    std::string shareSubject;
    std::string shareMessage;
    std::string screenshotName;
    std::string path;  // the last saved picture

    void SetWinerDetail(const std::string& name, const std::string& price);
    void OnShareButtonClick();
    void ShareScreenshot();
    void OnSaveImage();
    void OnHome();

    void bind() override;
    void update() override;

  private:
    Co ShareTask();
    Co SaveTask();

    View* nameText = nullptr;
    View* priceText = nullptr;
    std::vector<View*> disableObjs;
    View* rotatingObj = nullptr;
    View* blickAnim = nullptr;
};

}  // namespace kw
