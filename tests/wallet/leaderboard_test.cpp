// The leaderboard: the podium takes the first three, rows the rest, in the server's order.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "game/engine/View.hpp"
#include "tests/wallet/wallet_fixture.hpp"

namespace kw::test {
namespace {

using nlohmann::json;

// Feeds the leaderboard panel lists of a chosen length and checks how they are spread over the
// podium and the rows below it. Rows() builds entries whose name, picture address and coins all
// follow from the index, so a test can compute what a place must show: index 0 is "Player 1" with
// 10000 coins, and each later one has 100 less. A test calls open() first; board() then clicks the
// button, sends the request out and delivers the list.
json Rows(int count) {
    json rows = json::array();
    for (int i = 0; i < count; ++i)
        rows.push_back({{"name", "Player " + std::to_string(i + 1)},
                        {"profilepic", "https://pics.example/p" + std::to_string(i) + ".png"},
                        {"ringpic", ""},
                        {"coin", 10000 - i * 100}});
    return {{"data", rows}};
}

class Leaderboard : public WalletFixture {
  protected:
    void board(int entries) {
        game.click("Leaderboard_btn");
        sendOut();
        answer("resLeaderBoardList", Rows(entries));
    }
    View& rows() { return game.view("LB_containt"); }
};

TEST_F(Leaderboard, ThePodiumTakesTheFirstThreeAndRowsTheRest) {
    struct Case {
        int entries;
        bool third;
        std::size_t rows;
    };
    // Two entries leave the third place hidden, three fill the podium with no rows, and ten leave
    // 10 - 3 = 7 rows.
    for (const auto& c : {Case{2, false, 0}, Case{3, true, 0}, Case{10, true, 7}}) {
        SCOPED_TRACE(c.entries);
        open();
        board(c.entries);
        EXPECT_TRUE(game.shown("LeaderBord_Panel"));
        EXPECT_FALSE(game.shown("Loding_Panel"));
        EXPECT_EQ(game.text("Top1_Name_txt"), "Player 1");
        EXPECT_EQ(game.text("Top1_Coin_txt"), "10000");
        EXPECT_EQ(game.text("Top2_Rank_txt"), "2");
        EXPECT_EQ(game.shown("Top_3"), c.third);
        // An ASSERT, because the loop below indexes the children by the expected count.
        ASSERT_EQ(rows().children().size(), c.rows);
        for (std::size_t i = 0; i < c.rows; ++i) {
            View& row = *rows().children()[i];
            // Row i holds entry i + 3, counted from 0. Row 0 is therefore rank 4, "Player 4", with
            // 10000 - 300 = 9700 coins.
            EXPECT_EQ(row.find("LB_Rank_txt")->text(), std::to_string(i + 4));
            EXPECT_EQ(row.find("LB_Name_txt")->text(), "Player " + std::to_string(i + 4));
            EXPECT_EQ(row.find("LB_Coin_txt")->text(), std::to_string(10000 - (i + 3) * 100));
        }
    }
}

TEST_F(Leaderboard, OpeningTwiceLeavesOneSetOfRows) {
    open();
    board(10);
    game.click("LeaderBord_Close_btn");
    board(10);
    // One more frame runs before counting, so that rows taken out by the second filling are not
    // counted.
    game.frame();
    EXPECT_EQ(rows().children().size(), 7u);
    // A shorter list later: no podium place shows a rank the server no longer sent.
    board(2);
    game.frame();
    EXPECT_TRUE(rows().children().empty());
    EXPECT_FALSE(game.shown("Top_3"));
}

TEST_F(Leaderboard, PicturesComeFromTheRowsAddresses) {
    auto& http = game.platform().http;
    http.answer("https://pics.example/p0.png", sim::SimHttpAnswer::image(64, 64));
    open();
    // Four entries are the fewest that give a row, so p3.png is the picture of that one row.
    board(4);
    game.frame();
    EXPECT_EQ(game.view("Top1_Pic").image(),
              sim::SimHttpClient::imageFor("https://pics.example/p0.png", 64, 64));
    EXPECT_TRUE(game.view("Top1_Ring").image().source.empty());  // "" is not fetched
    // No answer was prepared for this address; what counts is that the row asked for it exactly
    // once.
    EXPECT_EQ(http.requestCount("https://pics.example/p3.png"), 1);
    EXPECT_EQ(http.requestCount(""), 0);
}

}  // namespace
}  // namespace kw::test
