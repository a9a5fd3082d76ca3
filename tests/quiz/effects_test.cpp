// The coin-claim effect, the result panel's screenshots, the small screen behaviours and
// the two answers the climb depends on (question bank, wallet totals).
#include <gtest/gtest.h>

#include <filesystem>

#include "game/quiz/DecorBehaviours.hpp"
#include "game/quiz/GameOverFinal.hpp"
#include "game/quiz/MoveRightOption.hpp"
#include "game/quiz/WinCash.hpp"
#include "game/shell/CailmCoinsEffact.hpp"
#include "tests/quiz/quiz_fixture.hpp"

namespace kw::test {
namespace {

class EffectsTest : public QuizFixture {
  protected:
    static constexpr const char* kScreen = R"({"name":"Effects",
      "behaviours":[{"type":"UiManager"}],
      "views":[
        {"name":"Coins_Point","kind":"image"},
        {"name":"Dimond_Point","kind":"image"},
        {"name":"Reward_Popup","kind":"panel"},
        {"name":"Effects","kind":"node"},
        {"name":"Row","kind":"node","behaviours":[{"type":"MoveRightOption","speed":100,"enabled":true}]},
        {"name":"List","kind":"scroll","behaviours":[{"type":"SrolleEffect"}],"children":[
          {"name":"Content","kind":"node","children":[
            {"name":"E0","kind":"node"},{"name":"E1","kind":"node"},{"name":"E2","kind":"node"},
            {"name":"E3","kind":"node"},{"name":"E4","kind":"node"},{"name":"E5","kind":"node"},
            {"name":"E6","kind":"node"},{"name":"E7","kind":"node"},{"name":"E8","kind":"node"},
            {"name":"E9","kind":"node"}]}]},
        {"name":"EmptyList","kind":"scroll","behaviours":[{"type":"SrolleEffect"}],"children":[
          {"name":"EmptyContent","kind":"node"}]},
        {"name":"Line","kind":"image","behaviours":[{"type":"LineManager","speed":2,"isline":true}]},
        {"name":"Star","kind":"image","behaviours":[{"type":"StarAnimation"}],
         "clips":[{"name":"Star","duration":0.5,"events":[]}]},
        {"name":"Popup","kind":"panel","behaviours":[{"type":"BackPressToDeActive"}]}],
      "templates":[
        {"name":"CoinsEffact","kind":"node","behaviours":[{"type":"CailmCoinsEffact"}],"children":[
          {"name":"Coin1","kind":"image","active":false},{"name":"Coin2","kind":"image","active":false}]}]})";

    void openEffects() {
        game.platform().assets.put("screens/Effects.json", kScreen);
        game.loadScreen("Effects");
        game.frame();
    }
};

TEST_F(EffectsTest, ACoinClaimFliesToItsCounterSendsItsUpdatesAndEnds) {
    struct Case {
        bool coins, diamonds, send;
        const char* target;
        int updates;
    };
    for (const Case c :
         {Case{true, false, true, "Coins_Point", 1}, Case{true, true, true, "Dimond_Point", 2},
          Case{false, true, false, "Dimond_Point", 0}}) {
        SCOPED_TRACE(testing::Message() << c.coins << c.diamonds << c.send);
        openEffects();
        game.platform().socket.clearEmits();
        game.view("Dimond_Point").setPosition(300, 400);
        game.view("Coins_Point").setPosition(-300, 400);
        Screen& s = *game.world().screen();
        View& fx = s.instantiate("CoinsEffact", game.view("Effects"));
        auto* claim = CailmCoinsEffact::On(fx);
        ASSERT_NE(claim, nullptr);
        claim->Coins = 200;
        claim->Dimond = 3;
        claim->IsCoins = c.coins;
        claim->IsDimonds = c.diamonds;
        claim->SendData = c.send;
        claim->ctype = "spin";
        claim->Popup = &game.view("Reward_Popup");
        game.frame();
        EXPECT_EQ(claim->pos, &game.view(c.target));
        EXPECT_TRUE(fx.find("Coin1")->activeSelf());
        game.advance(0.4);
        EXPECT_FALSE(claim->moving());
        game.advance(0.2);
        EXPECT_TRUE(claim->moving());
        EXPECT_EQ(coinUpdates("spin"), c.updates);
        if (c.coins && c.diamonds) {
            const auto sent = game.platform().socket.emitted("reqCoinUpdate");
            EXPECT_EQ(sent[0].payload["coin"], 200);
            EXPECT_EQ(sent[1].payload["diamond"], 3);
        }
        game.advance(1.0);
        EXPECT_FALSE(game.exists("CoinsEffact"));
        EXPECT_FALSE(game.shown("Reward_Popup"));
        game.loadScreen("QuizServices");
    }
}

TEST_F(EffectsTest, SmallBehavioursMoveAsTheirRulesSay) {
    openEffects();
    // The option row moving left at 100 units a second from 0 stops after 5 seconds.
    game.advance(4.9);
    EXPECT_FALSE(MoveRightOption::On(game.view("Row"))->stopped());
    game.advance(0.2);
    EXPECT_TRUE(MoveRightOption::On(game.view("Row"))->stopped());
    const float stoppedAt = game.view("Row").posX();
    EXPECT_LT(stoppedAt, -500);
    game.advance(1);
    EXPECT_EQ(game.view("Row").posX(), stoppedAt);

    // A list of ten entries swings at a tenth of its width a second; an empty one rests.
    game.view("List").setValueWithoutNotify(0.5f);
    auto* swing = static_cast<SrolleEffect*>(nullptr);
    for (const auto& b : game.world().screen()->behaviours())
        if (b->host() == &game.view("List")) swing = dynamic_cast<SrolleEffect*>(b.get());
    ASSERT_NE(swing, nullptr);
    EXPECT_FLOAT_EQ(swing->Speed, 0.1f);
    swing->flag = true;
    const float before = game.view("List").value();
    game.advance(1.0);
    EXPECT_NEAR(game.view("List").value() - before, 0.1f, 0.01f);
    EXPECT_EQ(game.view("EmptyList").value(), 0);

    // A line pulses in width only.
    for (int i = 0; i < 100; ++i) {
        game.frame();
        EXPECT_EQ(game.view("Line").scaleY(), 1);
        EXPECT_GE(game.view("Line").scaleX(), 0);
        EXPECT_LE(game.view("Line").scaleX(), 1);
    }

    // A back press hides the pop-up.
    game.back();
    game.frame();
    EXPECT_FALSE(game.shown("Popup"));
}

TEST_F(EffectsTest, StarsTwinkleNoSoonerThanTwoSecondsApart) {
    game.platform().random.queueInts({2, 4, 3});
    openEffects();
    auto& star = game.view("Star");
    game.advance(1.9);
    EXPECT_EQ(star.playingClip(), "");
    game.advance(0.2);
    EXPECT_EQ(star.playingClip(), "Star");
    star.stopClip();
    game.advance(3.8);
    EXPECT_EQ(star.playingClip(), "");
    game.advance(0.3);
    EXPECT_EQ(star.playingClip(), "Star");
}

TEST_F(EffectsTest, TheResultPanelSharesOnADeviceAndSavesInThePictureFolder) {
    open();
    WinCash::ShowPayout(game.world(), 5);
    game.frame();
    EXPECT_EQ(game.text("priceText"), "600");
    game.click("Share_btn");
    game.advance(1);
    const auto& calls = game.platform().bridge.calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().op, "shareText");
    EXPECT_EQ(calls.back().args[0], "I challenge you to win 7 Carores in Kwelmora");
    EXPECT_EQ(calls.back().args[2],
              "file://" + game.platform().device.dataPath() + "/Play Kwelmora for free");
    EXPECT_EQ(calls.back().args[3], "Share your high score");  // the chooser's title
    EXPECT_TRUE(
        std::filesystem::exists(game.platform().device.dataPath() + "/Play Kwelmora for free"));

    game.click("Save_btn");
    EXPECT_FALSE(game.shown("Share_btn"));  // hidden while the screen is captured
    ASSERT_TRUE(game.runUntil([&] { return game.shown("Share_btn"); }, 1));
    EXPECT_EQ(game.view("Result_Flash").playingClip(), "Play");
    // 2024-03-15 09:30 UTC is 15:00 at +5:30.
    auto* result = static_cast<GameOverFinal*>(nullptr);
    for (const auto& b : game.world().screen()->behaviours())
        if (!result) result = dynamic_cast<GameOverFinal*>(b.get());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->path.rfind(
                  game.platform().device.picturesPath() + "/Kwelmora/Kwelmora15-03-2024-15-0", 0),
              0u)
        << result->path;
    EXPECT_TRUE(std::filesystem::exists(result->path));
}

TEST_F(EffectsTest, OffTheDeviceTheScreenshotIsTakenButNotShared) {
    game.platform().device.setPlatformKind(platform::PlatformKind::Desktop);
    open();
    WinCash::ShowPayout(game.world(), 5);
    game.frame();
    game.click("Share_btn");
    game.advance(1);
    for (const auto& call : game.platform().bridge.calls()) EXPECT_NE(call.op, "shareText");
    EXPECT_TRUE(
        std::filesystem::exists(game.platform().device.dataPath() + "/Play Kwelmora for free"));
}

TEST_F(EffectsTest, CoinUpdateAnswersReplaceTheCountersUntilAFieldIsUnreadable) {
    struct Case {
        const char* name;
        nlohmann::json coinupdate;
        int coins, diamonds, exp, level;
    };
    const Case cases[] = {
        {"all numbers", {{"coin", 500}, {"diamond", 3}, {"exp", 20}, {"level", 2}}, 500, 3, 20, 2},
        {"coin as a string",
         {{"coin", "500"}, {"diamond", 3}, {"exp", 20}, {"level", 2}},
         7,
         7,
         7,
         7},
        {"level missing", {{"coin", 1}, {"diamond", 2}, {"exp", 3}}, 1, 2, 3, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        record().CoinsCounter = record().DimondCounter = record().UserExp = record().UserLevel = 7;
        game.platform().socket.deliver("resCoinUpdate", {{"coinupdate", c.coinupdate}});
        game.frame();
        EXPECT_EQ(record().CoinsCounter, c.coins);
        EXPECT_EQ(record().DimondCounter, c.diamonds);
        EXPECT_EQ(record().UserExp, c.exp);
        EXPECT_EQ(record().UserLevel, c.level);
    }
}

TEST_F(EffectsTest, AQuestionBankAnswerReplacesTheBankWholeWithDefaultsForMissingFields) {
    game.platform().socket.deliver("resQuesionBank", bank(3));
    game.frame();
    ASSERT_EQ(QuestionManager::Bank(game.world()).size(), 3u);
    game.platform().socket.deliver(
        "resQuesionBank", {{"questionbank", {{{"que", "Only"}, {"ans", 5}}, "not a record"}}});
    game.frame();
    const auto& bank = QuestionManager::Bank(game.world());
    ASSERT_EQ(bank.size(), 1u);
    EXPECT_EQ(bank[0].que, "Only");
    EXPECT_EQ(bank[0].ans, "");  // a number is no answer text
    game.platform().socket.deliver("resQuesionBank", nlohmann::json::object());
    game.frame();
    EXPECT_TRUE(QuestionManager::Bank(game.world()).empty());
}

}  // namespace
}  // namespace kw::test
