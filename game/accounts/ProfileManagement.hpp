#pragma once
#include <memory>

#include "game/engine/Behaviour.hpp"
#include "game/platform/Image.hpp"

namespace kw {

// The profile panel: the player's name, picture, ring, level and balances, and for
// guests the offer to log in with a social identity. It refreshes itself each time it
// is shown, and writes the balances again at every fixed step. Single instance
// `ProfileManagement::inst(world)` while its screen is shown.
//
// Views, looked up inside the view it is attached to: "User_Pic", "Ring_Pic" (images),
// "User_Level_txt", "User_Name", "Coins_txt", "Dimond_txt" (texts), "Login_panel".
// Design parameter: "DefaultSprite" (asset path of the ring shown when none loads).
class ProfileManagement : public Behaviour {
  public:
    ProfileManagement(World& world, View* host, const nlohmann::json& params);
    ~ProfileManagement() override;

    static ProfileManagement* inst(World& world);

    View* User_Pic = nullptr;
    View* Ring_Pic = nullptr;
    View* User_Level_txt = nullptr;
    View* User_Name = nullptr;
    View* Coins_txt = nullptr;
    View* Dimond_txt = nullptr;
    View* Login_panel = nullptr;
    platform::Image DefaultSprite;

    void bind() override;
    void onEnable() override;
    void fixedUpdate() override;

  private:
    void Refresh();
    void LoadRing();
    void WriteBalances();
};

}  // namespace kw
