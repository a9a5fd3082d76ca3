#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "game/engine/Behaviour.hpp"
#include "game/model/MenuRecords.hpp"

namespace kw {

// One place of the leaderboard, a podium view or a row: the rank, the player's name and
// coins, their picture and their ring, both downloaded from the row's addresses.
//
// Design parameters: the names of its views inside it, "count", "name", "coin" (texts),
// "profilepic", "ringpic" (images); by default "LB_Rank_txt", "LB_Name_txt", "LB_Coin_txt",
// "LB_Pic", "LB_Ring".
class LeaderBoardItem : public Behaviour {
  public:
    LeaderBoardItem(World& world, View* host, const nlohmann::json& params);

    // The item of `view`, or nullptr.
    static LeaderBoardItem* On(View& view);

    View* count = nullptr;
    View* name = nullptr;
    View* coin = nullptr;
    View* profilepic = nullptr;
    View* ringpic = nullptr;

    // Shows `row` at rank `rank` (1-based) and starts the two picture downloads; a short
    // address (5 characters or fewer) or a failed download leaves the picture empty.
    void Fill(const LeaderBoard& row, int rank);

    void bind() override;

  private:
    void Load(View& image, std::string& wanted, const std::string& url);
    std::string wantedPic_, wantedRing_;
};

}  // namespace kw
