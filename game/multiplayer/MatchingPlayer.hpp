#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/engine/Behaviour.hpp"
#include "game/model/UserRings.hpp"
#include "game/platform/Image.hpp"

namespace kw {

struct User;

// The matching panel: the player on the left, the opponent on the right, filled from the
// latest match answer (ServerController::multiPlayer) each time the panel is shown. A bot
// gets a made-up identity: the name "User" and four random digits, a random ring of the
// ring table and a random bot picture; its name and ring index are stored ("BoatName",
// "BoatRing") for the match.
//
// Design parameters: "userRings" (the ring table, [{"ring": "<asset>", "Url": "<url>"}]),
// "Bot_Profile" (the bot pictures, ["<asset>", ...]).
class MatchingPlayer : public Behaviour {
  public:
    MatchingPlayer(World& world, View* host, const nlohmann::json& params);

    View* Player1_img = nullptr;
    View* Ring1_img = nullptr;
    View* Player1_txt = nullptr;
    View* Player2_img = nullptr;
    View* Ring2_img = nullptr;
    View* Player2_txt = nullptr;
    View* Bot_Img = nullptr;
    std::vector<UserRings> userRings;
    std::vector<platform::Image> Bot_Profile;

    void Fill();

    void bind() override;
    void onEnable() override;

  private:
    void place(const User& user, View& picture, View& ring, View& name);
};

}  // namespace kw
