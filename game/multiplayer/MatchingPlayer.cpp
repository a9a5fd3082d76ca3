/*
 * Shows who plays whom before the questions start, redrawing from the shared match answer whenever
 * the panel is enabled. A real match sorts the two users to the left or right by comparing ids
 * with the stored player. A bot match draws the one real user and invents the other side, then
 * leaves the invented name and ring index in the settings, where Multi_QuetionQuiz::SetUserData
 * picks them up.
 */
#include "game/multiplayer/MatchingPlayer.hpp"

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/model/MatchRecord.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/model/SettingsKeys.hpp"
#include "game/multiplayer/MatchViews.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(MatchingPlayer);

MatchingPlayer::MatchingPlayer(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {}

void MatchingPlayer::bind() {
    Screen& s = screen();
    Player1_img = &s.image("Player1_img");
    Ring1_img = &s.image("Ring1_img");
    Player1_txt = &s.text("Player1_txt");
    Player2_img = &s.image("Player2_img");
    Ring2_img = &s.image("Ring2_img");
    Player2_txt = &s.text("Player2_txt");
    Bot_Img = &s.image("Bot_Img");
    userRings = RingTableFromDesign(params().value("userRings", nlohmann::json::array()));
    Bot_Profile = match::PicturesFromDesign(params().value("Bot_Profile", nlohmann::json()));
}

void MatchingPlayer::onEnable() {
    Fill();
}

// The picture arrives later through ShowPicture, while name and ring are set at once. A ring the
// table lacks keeps its former image.
void MatchingPlayer::place(const User& user, View& picture, View& ring, View& name) {
    match::ShowPicture(*this, picture, user.profilepic);
    picture.setActive(true);
    name.setText(user.name);
    match::ShowRing(userRings, ring, user.ringpic);
}

void MatchingPlayer::Fill() {
    const auto& answer = world().shared<MultiPlayerUserData>();
    const auto& users = answer.listData.user;
    auto& settings = world().settings();
    if (answer.isBot) {
        if (users.empty()) {
            // Without a user there is no left side to draw, so the panel stays as it was and no
            // bot identity is stored.
            world().log().write("MatchingPlayer: a bot match without the player");
            return;
        }
        place(users[0], *Player1_img, *Ring1_img, *Player1_txt);
        auto& random = world().random();
        if (!Bot_Profile.empty())
            Bot_Img->setImage(Bot_Profile[static_cast<std::size_t>(
                random.range(0, static_cast<int>(Bot_Profile.size())))]);
        Bot_Img->setActive(true);
        std::string name = "User";
        // The upper bound of range is exclusive, so each draw is a digit from 0 to 9: draws of 4,
        // 0, 7 and 1 give "User4071".
        for (int i = 0; i < 4; ++i) name += static_cast<char>('0' + random.range(0, 10));
        Player2_txt->setText(name);
        settings.setString(keys::BoatName, name);
        const int ring = random.range(0, static_cast<int>(userRings.size()));
        if (!userRings.empty()) Ring2_img->setImage(userRings[static_cast<std::size_t>(ring)].ring);
        // What is stored is a position in this panel's ring table, so the match screen shows the
        // same ring only if its own "userRings" has the same order.
        settings.setInt(keys::BoatRing, ring);
        return;
    }
    Bot_Img->setActive(false);
    // A wrong count is only logged; the users that did come are still placed below.
    if (users.size() != 2)
        world().log().write("MatchingPlayer: a match between two players with " +
                            std::to_string(users.size()) + " players");
    const std::string self = SpaceScreenStatics::UserID(world());
    for (const auto& user : users) {
        if (user.userid == self)
            place(user, *Player1_img, *Ring1_img, *Player1_txt);
        else
            place(user, *Player2_img, *Ring2_img, *Player2_txt);
    }
}

}  // namespace kw
