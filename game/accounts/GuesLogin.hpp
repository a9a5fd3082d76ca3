#pragma once
#include "game/engine/Behaviour.hpp"
#include "game/platform/Image.hpp"

namespace kw {

// The guest form of the login screen: a name, then a guest registration under the
// device's unique identifier (the id later guest logins send too).
//
// Views: "UserName_Inpufield" (input), "warraning" (the empty-name warning) and the play
// button "Guest_Play_btn". Design parameters: "user_sprite" (asset path of the picture
// new guests get).
class GuesLogin : public Behaviour {
  public:
    GuesLogin(World& world, View* host, const nlohmann::json& params);

    View* UserName_Inpufield = nullptr;
    View* warraning = nullptr;
    platform::Image user_sprite;

    void Login();

    void bind() override;
};

}  // namespace kw
