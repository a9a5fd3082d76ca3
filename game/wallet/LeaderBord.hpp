#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/engine/Behaviour.hpp"
#include "game/net/AnswerTargets.hpp"

namespace kw {

// The leaderboard panel: the players ranked by coins in the server's order, best first. The
// first three take the podium views, every further one a row of the scrolling list. It sits
// on the shell's leaderboard panel (LeaderBord_Panel). Single instance
// `LeaderBord::inst(world)` while its screen is shown (and the server link's
// LeaderboardPanel).
//
// Design parameters: "Top3User" (the three podium views, ranks 1 to 3, each carrying a
// LeaderBoardItem), "Box_prefabs" (the template of a row, carrying one), "containt" (the
// container of the rows).
class LeaderBord : public Behaviour, public LeaderboardPanel {
  public:
    LeaderBord(World& world, View* host, const nlohmann::json& params);
    ~LeaderBord() override;

    static LeaderBord* inst(World& world);

    std::vector<View*> Top3User;
    std::string Box_prefabs;
    View* containt = nullptr;

    // Fills the board from MainManuManagament.leaderBoard: the rows of an earlier opening
    // go, the podium takes the first three and a row is added for each further entry.
    // Podium places the list does not reach are hidden (they would show a rank the server
    // no longer sent).
    void OnClickLeaderboard() override;
    void ShowLeaderboardPanel() override;

    void bind() override;
};

}  // namespace kw
