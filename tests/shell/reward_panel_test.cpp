// The reward pop-ups of the shell (GetReaward on the panels of the "Rewards" fragment):
// what each shows, that its claim pays once through the coin-claim effect, and its titles in
// Hindi.
#include <gtest/gtest.h>

#include <string>

#include "game/engine/View.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/shell/GetReaward.hpp"
#include "game/shell/UiManager.hpp"
#include "game/shell/UnicodeToKrutidev.hpp"
#include "sim/SimGame.hpp"

namespace kw::test {
namespace {

constexpr const char* kScreen = R"({"name":"Prizes","fragments":["Rewards"],
  "behaviours":[{"type":"UiManager"}],
  "views":[
    {"name":"ServerController","kind":"node","behaviours":[{"type":"ServerController"}]},
    {"name":"Coins_txt","kind":"text","text":"0"},
    {"name":"Coins_Point","kind":"node"},
    {"name":"Ads_Coins_Panel","kind":"panel"}]})";

class RewardPanelTest : public ::testing::Test {
  protected:
    RewardPanelTest() {
        game.platform().assets.put("screens/Prizes.json", kScreen);
        game.platform().settings.presetString("UserName", "user-1");
        game.world().shared<SpaceScreenStatics>().ltype = "guest";
    }
    void Open() {
        game.loadScreen("Prizes");
        game.frame();
    }
    UiManager& shell() { return *UiManager::inst(game.world()); }
    std::vector<nlohmann::json> updates() {
        std::vector<nlohmann::json> out;
        for (const auto& e : game.platform().socket.emitted("reqCoinUpdate"))
            out.push_back(e.payload);
        return out;
    }

    sim::SimGame game;
};

TEST_F(RewardPanelTest, TheCoinPanelPaysItsPrizeWithItsChangeTypeOnceClaimed) {
    Open();
    shell().Coins_Reward("You Win!", 100, "spin");
    game.frame();
    ASSERT_TRUE(game.shown("GetCoinsReward_Panel"));
    EXPECT_FALSE(game.shown("Ads_Coins_Panel"));  // the offer of coins gives way
    EXPECT_EQ(game.text("CoinsReward_Title_txt"), "You Win!");
    EXPECT_EQ(game.text("CoinsReward_Prize_txt"), "100");
    game.advance(1.0);
    EXPECT_TRUE(updates().empty());  // nothing before the claim

    game.click("CoinsReward_Claim_btn");
    EXPECT_FALSE(game.view("CoinsReward_Claim_btn").interactable());
    game.advance(0.6);
    ASSERT_EQ(updates().size(), 1u);
    // A wallet request: it carries the id it is kept under until the server answers.
    nlohmann::json update = updates()[0];
    EXPECT_TRUE(update.value("requestid", "").size() > 0) << update.dump();
    update.erase("requestid");
    EXPECT_EQ(update, (nlohmann::json{{"userid", "user-1"},
                                      {"coin", 100},
                                      {"diamond", 0},
                                      {"exp", 0},
                                      {"ltype", "guest"},
                                      {"ctype", "spin"}}));
    game.advance(1.5);  // the coins reach the wallet and the panel closes
    EXPECT_FALSE(game.shown("GetCoinsReward_Panel"));

    // Shown again, it is armed again for its new prize.
    shell().Coins_Reward("Daily Bonus", 50, "Daily Reward");
    game.frame();
    EXPECT_TRUE(game.view("CoinsReward_Claim_btn").interactable());
    EXPECT_EQ(game.text("CoinsReward_Prize_txt"), "50");
}

TEST_F(RewardPanelTest, TheDiamondPanelPaysDiamondsWithTheEffectsOwnReason) {
    Open();
    shell().Dimond_Reward("You Win!", 3);
    game.frame();
    game.click("DimondReward_Claim_btn");
    game.advance(0.6);
    ASSERT_EQ(updates().size(), 1u);
    EXPECT_EQ(updates()[0]["coin"], 0);
    EXPECT_EQ(updates()[0]["diamond"], 3);
    EXPECT_EQ(updates()[0]["ctype"], "Dimond Reward");
}

TEST_F(RewardPanelTest, TitlesAreShownInHindiWhenThatIsTheLanguage) {
    game.platform().settings.presetString("language", "hindi");
    Open();
    shell().Coins_Reward("Thanks For Watching!", 200, "Videoads");
    game.frame();
    EXPECT_EQ(game.text("CoinsReward_Title_txt"), "देखने के लिए धन्यवाद!");
    // The claim button's label is a fixed label, drawn in the legacy face.
    EXPECT_EQ(game.text("CoinsReward_Claim_btn_txt"), UnicodeToKrutidev::UnicodeToKrutiDev("लें"));
    shell().Coins_Reward("A title it does not know", 1, "Videoads");
    EXPECT_EQ(game.text("CoinsReward_Title_txt"), "A title it does not know");
}

}  // namespace
}  // namespace kw::test
