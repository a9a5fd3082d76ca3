// Offline play on the real screens: a start without network (or without the server) offers
// "Play offline", which opens the main menu in its offline form; the offline screen's play
// button plays the page's 15 questions on the question screen with the offline wallet
// ("Coin" and "Diamond": the fee, the payout), in the player's language, and nothing is sent;
// a later start with network goes online again.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/engine/World.hpp"
#include "game/menu/SubCategory.hpp"
#include "game/model/OfflineWallet.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/model/Question.hpp"
#include "game/shell/UnicodeToKrutidev.hpp"
#include "sim/SimGame.hpp"

namespace kw {
namespace {

constexpr const char* kKeywordUrl = "http://127.0.0.1:7350/v1/keyword/list";

class OfflinePlayTest : public ::testing::Test {
  protected:
    // Starts the game without network and takes the pop-up's "Play offline".
    void startOffline() {
        game.platform().device.setReachable(false);
        game.launch();
        game.advance(1);
        ASSERT_TRUE(game.shown("Error_Panel"));
        ASSERT_EQ(game.text("Error_Title_txt"), "Internet !");
        ASSERT_TRUE(game.shown("Error_Close_btn"));
        game.click("Error_Close_btn");
        game.advance(0.5);
        ASSERT_EQ(game.screenName(), "MainManu");
    }
    void openOfflineScreen() {
        game.click("PlayBtn_btn");
        game.advance(0.5);
        ASSERT_EQ(game.screenName(), "Off_Level");
    }
    // The page's questions, then its play button.
    std::vector<QueList> playPage() {
        std::vector<QueList> page = SubCategory::instance(game.world())->sub_cat[0].Que_List;
        page.resize(15);
        game.click("PlayBtn");
        game.advance(0.5);
        return page;
    }
    int stored(const char* key) { return game.platform().settings.getInt(key, -1); }
    std::vector<Questionbank>& bank() {
        return game.world().shared<QuestionManagerStatics>().questionbank;
    }
    // Through the goal panel and the ladder to the question on show.
    void toQuestion() {
        ASSERT_TRUE(game.runUntil([&] { return game.shown("SelectGoal_Panel"); }, 10));
        game.click("Goal_Packge_1");  // the lowest goal: step 2
        ASSERT_TRUE(game.runUntil([&] { return game.shown("TapToContinue"); }, 10));
        game.click("TapToContinue");
        ASSERT_TRUE(game.runUntil([&] { return game.shown("Continue_btn"); }, 10));
        game.click("Continue_btn");
        game.advance(0.5);
    }
    // Clicks the option holding the right answer.
    void answerRight() {
        for (const char* option : {"Optn_A", "Optn_B", "Optn_C", "Optn_D"}) {
            const char letter = option[5];
            const std::string text = game.text(std::string("Option") + letter);
            if (text == game.text("txt_Ans")) {
                game.click(option);
                game.advance(4);
                return;
            }
        }
        FAIL() << "no option holds the answer " << game.text("txt_Ans");
    }

    sim::SimGame game;
};

TEST_F(OfflinePlayTest, PlayOfflineRunsAClimbOnTheOfflineWalletAndSendsNothing) {
    startOffline();
    EXPECT_EQ(game.platform().settings.getString("GameMode"), "offline");
    // A first offline wallet starts as a new account does.
    EXPECT_EQ(stored("Coin"), offline::kStartCoin);
    EXPECT_EQ(stored("Diamond"), offline::kStartDiamond);
    EXPECT_EQ(game.world().shared<SpaceScreenStatics>().CoinsCounter, offline::kStartCoin);
    EXPECT_EQ(game.text("ReferCode_txt").size(), 8u);  // the offline refer code

    openOfflineScreen();
    EXPECT_EQ(game.text("CityName"), "Capitals");
    const auto page = playPage();
    ASSERT_EQ(game.screenName(), "GamePlay");
    EXPECT_EQ(stored("Coin"), offline::kStartCoin - 50);  // the page's entry fee
    ASSERT_EQ(bank().size(), 15u);
    for (std::size_t i = 0; i < page.size(); ++i) {
        EXPECT_EQ(bank()[i].que, page[i].que) << i;
        EXPECT_EQ(bank()[i].ans, page[i].ans) << i;
        EXPECT_EQ(bank()[i].type, "text");
    }

    toQuestion();
    EXPECT_EQ(game.text("Quetion"), page[0].que);
    EXPECT_EQ(game.text("Q_Value"), "10");   // the page's ladder
    EXPECT_FALSE(game.shown("Report_btn"));  // offline questions are not reported
    // Three right answers pass the goal; the ladder's quit then pays the last step passed
    // (the page's third prize, 20 coins) onto the stored wallet.
    for (int i = 0; i < 3; ++i) {
        answerRight();
        ASSERT_TRUE(game.runUntil([&] { return game.shown("Continue_btn"); }, 10));
        if (i < 2) {
            game.click("Continue_btn");
            game.advance(0.5);
        }
    }
    ASSERT_TRUE(game.shown("Quit_Btn"));
    game.click("Quit_Btn");
    game.advance(1);
    ASSERT_TRUE(game.shown("Wincash_Panel"));
    EXPECT_EQ(stored("Coin"), offline::kStartCoin - 50 + 20);
    EXPECT_EQ(stored("Diamond"), offline::kStartDiamond);

    // Play again: the fee once more and a fresh draw; home goes back to the offline stages.
    game.click("WinPlay_btn");
    game.advance(0.5);
    EXPECT_EQ(stored("Coin"), offline::kStartCoin - 50 + 20 - 50);
    EXPECT_EQ(bank().size(), 15u);

    EXPECT_TRUE(game.platform().socket.emits().empty());
    EXPECT_EQ(game.platform().socket.connectCalls(), 0);
    EXPECT_FALSE(game.logged("Send = "));
    EXPECT_FALSE(game.shown("NoInternetPanel"));
}

TEST_F(OfflinePlayTest, TooFewCoinsForTheFeeShowTheCoinsOfferAndPlayNothing) {
    game.platform().settings.presetInt("Coin", 30);
    game.platform().settings.presetInt("Diamond", 0);
    startOffline();
    EXPECT_EQ(stored("Coin"), 30);  // a stored wallet is kept
    openOfflineScreen();
    game.click("PlayBtn");
    game.advance(0.5);
    EXPECT_EQ(game.screenName(), "Off_Level");
    EXPECT_TRUE(game.shown("Ads_Coins_Panel"));
    EXPECT_EQ(stored("Coin"), 30);
}

TEST_F(OfflinePlayTest, InHindiTheOfflineScreenAndTheClimbUseTheHindiFiles) {
    game.platform().settings.presetString("language", "hindi");
    startOffline();
    openOfflineScreen();
    EXPECT_EQ(game.text("CityName"), "राजधानियाँ");
    const auto page = playPage();
    ASSERT_EQ(game.screenName(), "GamePlay");
    toQuestion();
    EXPECT_EQ(game.text("Quetion"), page[0].que);
    // Devanagari: the question is in Hindi.
    EXPECT_NE(page[0].que.find("\xE0\xA4"), std::string::npos) << page[0].que;
}

TEST_F(OfflinePlayTest, OfflineTheLanguageChangeStartsTheGameAgainAtOnce) {
    startOffline();
    const int restarts = game.restarts();
    game.click("Setting_btn");
    game.click("Hindi_btn");
    game.advance(1);
    EXPECT_EQ(game.restarts(), restarts + 1);
    EXPECT_EQ(game.platform().settings.getString("language"), "hindi");
    EXPECT_TRUE(game.platform().socket.emits().empty());
    ASSERT_EQ(game.screenName(), "Start");
    ASSERT_TRUE(game.shown("Error_Close_btn"));
    // The button's label is drawn in the legacy face (its hindiGlyph).
    EXPECT_EQ(game.text("Error_Close_btn_txt"),
              UnicodeToKrutidev::UnicodeToKrutiDev("बिना इंटरनेट खेलें"));
}

TEST_F(OfflinePlayTest, ALaterStartWithNetworkGoesOnline) {
    startOffline();
    game.platform().device.setReachable(true);
    game.platform().http.answer(
        kKeywordUrl, sim::SimHttpAnswer::ok(R"({"status":"true","msg":"List.","list":[]})"));
    game.launch();
    game.advance(1);
    EXPECT_EQ(game.platform().settings.getString("GameMode"), "online");
    EXPECT_FALSE(game.shown("Error_Close_btn"));
}

TEST_F(OfflinePlayTest, WithoutTheServerTheMaintenancePopUpOffersOfflinePlayToo) {
    game.platform().http.answer(kKeywordUrl,
                                sim::SimHttpAnswer::networkError("Connection refused"));
    game.launch();
    game.advance(1);
    ASSERT_EQ(game.text("Error_Title_txt"), "Maintenance Break");
    ASSERT_TRUE(game.shown("Error_Close_btn"));
    EXPECT_EQ(game.text("Error_Close_btn_txt"), "Play offline");
    game.click("Error_Close_btn");
    game.advance(0.5);
    EXPECT_EQ(game.screenName(), "MainManu");
    EXPECT_EQ(game.platform().settings.getString("GameMode"), "offline");
}

TEST(OfflineWallet, CoinUpdatesPayOrChargeByReasonAndNeverGoBelowZero) {
    sim::SimGame game;
    auto& settings = game.platform().settings;
    const struct {
        const char* ctype;
        int coin, diamond;
        int coinsAfter, diamondsAfter;
    } cases[] = {
        {"QuizWin", 120, 2, 620, 7},       {"2x", 120, 2, 620, 7},
        {"User Life line", 30, 0, 470, 5}, {"User Life line", 900, 0, 0, 5},
        {"Videoads", 100, 0, 600, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ctype);
        settings.setInt("Coin", 500);
        settings.setInt("Diamond", 5);
        offline::ApplyCoinUpdate(game.world(), c.coin, c.diamond, c.ctype);
        EXPECT_EQ(settings.getInt("Coin"), c.coinsAfter);
        EXPECT_EQ(settings.getInt("Diamond"), c.diamondsAfter);
        EXPECT_EQ(game.world().shared<SpaceScreenStatics>().CoinsCounter, c.coinsAfter);
    }
    settings.setInt("Coin", 500);
    EXPECT_FALSE(offline::Spend(game.world(), 501));
    EXPECT_TRUE(offline::Spend(game.world(), 500));
    EXPECT_EQ(settings.getInt("Coin"), 0);
}

}  // namespace
}  // namespace kw
