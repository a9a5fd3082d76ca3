/*
 * Draws a ranked list into fixed podium views, followed by rows made from a template. bind checks
 * the podium views, the template and the container, so OnClickLeaderboard can use them directly.
 * That method reads the shared leaderBoard list, which has to be filled beforehand; the position
 * in it gives the rank, and nothing is sorted here.
 */
#include "game/wallet/LeaderBord.hpp"

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/model/MainManuManagamentStatics.hpp"
#include "game/wallet/LeaderBoardItem.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(LeaderBord);

LeaderBord::LeaderBord(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {
    world.setInstance<LeaderBord>(this);
    world.setInstance<LeaderboardPanel>(this);
}

LeaderBord::~LeaderBord() {
    world().clearInstance<LeaderboardPanel>(this);
}

LeaderBord* LeaderBord::inst(World& world) {
    return world.instance<LeaderBord>();
}

void LeaderBord::bind() {
    Screen& s = screen();
    Top3User.clear();
    // A missing or non-array parameter leaves the podium empty, and the rows then start at rank 1.
    if (auto it = params().find("Top3User"); it != params().end() && it->is_array())
        for (const auto& name : *it) {
            View& podium = s.view(name.get<std::string>());
            if (!LeaderBoardItem::On(podium))
                throw MissingView(s.name(), podium.name(), "a podium view carries LeaderBoardItem");
            Top3User.push_back(&podium);
        }
    Box_prefabs = params().value("Box_prefabs", "");
    if (!s.hasTemplate(Box_prefabs)) throw MissingView(s.name(), Box_prefabs, "LeaderBord: a row");
    containt = &s.view(params().value("containt", ""));
}

void LeaderBord::ShowLeaderboardPanel() {
    host()->setActive(true);
}

void LeaderBord::OnClickLeaderboard() {
    for (const auto& row : containt->children()) screen().destroy(*row);
    const auto& rows = world().shared<MainManuManagamentStatics>().leaderBoard;
    for (std::size_t i = 0; i < Top3User.size(); ++i) {
        View& podium = *Top3User[i];
        podium.setActive(i < rows.size());
        if (i < rows.size()) LeaderBoardItem::On(podium)->Fill(rows[i], static_cast<int>(i) + 1);
    }
    // Continues at the index where the podium ended: with three podium views and five entries,
    // indexes 3 and 4 become rows with ranks 4 and 5.
    for (std::size_t i = Top3User.size(); i < rows.size(); ++i) {
        View& row = screen().instantiate(Box_prefabs, *containt);
        // Unlike the podium views, the template was not checked for its LeaderBoardItem in bind,
        // hence the test.
        if (auto* item = LeaderBoardItem::On(row)) item->Fill(rows[i], static_cast<int>(i) + 1);
        row.setActive(true);
    }
}

}  // namespace kw
