// Matchmaking and the match on the simulated platform: the search, the bot's made-up
// identity, both players' places, the countdown, the bot's answers and scores, the clock,
// the server's figures, the end of a match and its six result rows.
#include <gtest/gtest.h>

#include <regex>

#include "game/model/SettingsKeys.hpp"
#include "game/multiplayer/Multi_Win.hpp"
#include "game/net/ServerController.hpp"
#include "game/shell/HindiLabel.hpp"
#include "game/shell/UnicodeToKrutidev.hpp"
#include "tests/multiplayer/match_fixture.hpp"

namespace kw::test {
namespace {

const std::string kFffd = "\xEF\xBF\xBD";

class MatchTest : public MatchFixture {};

TEST_F(MatchTest, TheSearchAsksOnceAndWaitsForTheServerWithoutALimit) {
    open();
    EXPECT_TRUE(game.shown("Map"));
    game.advance(0.6);
    ASSERT_EQ(sent("reqRandomConnect").size(), 1u);
    EXPECT_EQ(sent("reqRandomConnect")[0].payload, (nlohmann::json{{"userid", "me"},
                                                                   {"profilepic", ""},
                                                                   {"type", "social"},
                                                                   {"ringpic", ""},
                                                                   {"name", "Asha"},
                                                                   {"language", "english"},
                                                                   {"level", 4}}));
    game.advance(120);  // no time limit, no bot of its own, no second request
    EXPECT_TRUE(game.shown("Map"));
    EXPECT_FALSE(game.shown("Matching_Player"));
    EXPECT_EQ(sent("reqRandomConnect").size(), 1u);
}

TEST_F(MatchTest, ABotGetsTheNameUserAndFourDigitsARingAndAPictureAndTheyAreStored) {
    struct Draw {
        int picture;
        int digits[4];
        int ring;
        const char* name;
    };
    // Two bot matches in a row: each draws a new identity; the stored one is the latest.
    for (const Draw d :
         {Draw{2, {0, 4, 2, 7}, 5, "User0427"}, Draw{7, {9, 9, 0, 1}, 0, "User9901"}}) {
        SCOPED_TRACE(d.name);
        game.platform().random.queueInts(
            {d.picture, d.digits[0], d.digits[1], d.digits[2], d.digits[3], d.ring});
        open();
        game.platform().socket.deliver("resRandomConnect", botMatch());
        game.frame();
        ASSERT_TRUE(game.shown("Matching_Player"));
        EXPECT_EQ(audio.played.back(), "swipe");
        EXPECT_EQ(game.text("Player1_txt"), "Asha");
        EXPECT_EQ(game.view("Ring1_img").image().source, "asset:rings/ring-03.png");
        EXPECT_EQ(game.text("Player2_txt"), d.name);
        EXPECT_TRUE(std::regex_match(game.text("Player2_txt"), std::regex("User[0-9]{4}")));
        EXPECT_TRUE(game.shown("Bot_Img"));
        EXPECT_EQ(game.view("Bot_Img").image().source,
                  "asset:pictures/bots/bot-0" + std::to_string(d.picture + 1) + ".png");
        EXPECT_EQ(game.view("Ring2_img").image().source,
                  "asset:rings/ring-" + std::string(d.ring + 1 < 10 ? "0" : "") +
                      std::to_string(d.ring + 1) + ".png");
        EXPECT_EQ(game.world().settings().getString(keys::BoatName), d.name);
        EXPECT_EQ(game.world().settings().getInt(keys::BoatRing, -1), d.ring);
        // The match shows the stored identity.
        startMatch(botMatch());
        EXPECT_EQ(game.text("Opponent_Name"), d.name);
        EXPECT_EQ(game.view("Opponent_Ring").image().source, game.view("Ring2_img").image().source);
        EXPECT_TRUE(game.shown("Opponent_Bot_Img"));
        EXPECT_EQ(game.text("Opponent_Level"), game.text("MyPlayer_Level"));
    }
}

TEST_F(MatchTest, ThePlayerIsOnTheLeftAlsoWhenSecondInTheList) {
    for (const bool selfFirst : {true, false}) {
        SCOPED_TRACE(selfFirst ? "first" : "second");
        open();
        game.platform().socket.deliver("resRandomConnect", realMatch(selfFirst));
        game.frame();
        EXPECT_EQ(game.text("Player1_txt"), "Asha");
        EXPECT_EQ(game.text("Player2_txt"), "Ravi");
        EXPECT_FALSE(game.shown("Bot_Img"));
        startMatch(realMatch(selfFirst));
        EXPECT_EQ(game.text("MyPlayer_Name"), "Asha");
        EXPECT_EQ(game.text("Opponent_Name"), "Ravi");
        EXPECT_EQ(game.text("Opponent_Level"), "Level 7");
        EXPECT_FALSE(game.shown("Opponent_Bot_Img"));
    }
}

TEST_F(MatchTest, TheFirstQuestionComesNoSoonerThanSevenSecondsAfterTheAnswer) {
    open();
    game.platform().socket.deliver("resRandomConnect", botMatch());
    game.frame();
    const double arrived = game.now();
    game.advance(4.1);
    EXPECT_FALSE(game.shown("Matching_Player"));
    EXPECT_TRUE(game.shown("Counter_Pnl"));
    EXPECT_EQ(game.text("Counter_txt"), "3");
    game.advance(1);
    EXPECT_EQ(game.text("Counter_txt"), "2");
    game.advance(1);
    EXPECT_EQ(game.text("Counter_txt"), "1");
    EXPECT_FALSE(firstQuestionShown());
    ASSERT_TRUE(game.runUntil([&] { return firstQuestionShown(); }, 10));
    EXPECT_GE(game.now() - arrived, 7.0);
    EXPECT_FALSE(game.shown("Counter_Pnl"));
    EXPECT_EQ(game.text("Q_Text"), "Question 0");
    game.frame();
    EXPECT_EQ(game.text("Timer_txt"), "29");  // the clock runs from the time limit
}

// The draws of a bot match after the matching panel's and the match's picture: for each
// question the bot's roll (odd: right) and its delay index (5 + index seconds).
void queueBotMatch(sim::SimRandom& random, const std::vector<std::pair<int, int>>& questions) {
    random.queueInts({0, 1, 2, 3, 4, 0, 0});  // picture, four digits, ring; the match's picture
    for (const auto& [roll, delay] : questions) random.queueInts({roll, delay});
}

TEST_F(MatchTest, ABotMatchPlaysTenQuestionsAndReportsTheScore) {
    // The bot is right on odd rolls: here on 4 questions of 10.
    const std::vector<std::pair<int, int>> bot = {{1, 0}, {0, 1}, {3, 2}, {8, 3}, {5, 0},
                                                  {2, 0}, {4, 1}, {7, 2}, {6, 3}, {0, 0}};
    queueBotMatch(game.platform().random, bot);
    open();
    startMatch(botMatch(12));
    for (int q = 0; q < 10; ++q) {
        SCOPED_TRACE(q);
        ASSERT_TRUE(waitForQuestion(q));
        pick('B');
        EXPECT_TRUE(game.shown("MyPlayer_Ans"));
        EXPECT_EQ(game.view("MyPlayer_Ans").color(), "#2FBF71FF");
        EXPECT_EQ(game.view("Option_Img_B").color(), "#2FBF71FF");
        EXPECT_FALSE(game.view("Option_Img_C").interactable());
        ASSERT_TRUE(game.runUntil([&] { return quiz().OPAns; }, 10));
        EXPECT_EQ(game.view("Opponent_Ans").color(), bot[q].first % 2 ? "#2FBF71FF" : "#E5484DFF");
    }
    ASSERT_TRUE(game.runUntil([&] { return game.shown("Gameover_Pnl"); }, 5));
    EXPECT_EQ(quiz().qNumer, 10);  // exactly ten, though the bank holds twelve
    EXPECT_EQ(scores().MyScore, 500);
    EXPECT_EQ(scores().OpponentScore, 200);
    EXPECT_EQ(game.text("MyPlayer_Score"), "500");
    EXPECT_EQ(game.text("Opponent_Score"), "200");
    game.advance(0.6);
    const auto overs = sent("reqRandomGameOver");
    ASSERT_EQ(overs.size(), 1u);
    const auto& over = overs[0].payload;
    EXPECT_EQ(over["coin"], 500);
    EXPECT_EQ(over["isBot"], true);
    EXPECT_EQ(over["roomname"], "room-1");
    EXPECT_TRUE(sent("reqRandomScore").empty());  // a bot match reports only its end
    EXPECT_GE(audio.count("countdowun"), 10);
    EXPECT_FALSE(audio.stopped.empty());
    EXPECT_EQ(audio.stopped.back(), "countdowun");
}

TEST_F(MatchTest, TheLaterAnswerTriggersTheNextQuestion) {
    struct Case {
        const char* name;
        int botDelayIndex;  // the bot answers after 5 + index seconds
        double playerAt;    // seconds after the question came
    };
    for (const Case c : {Case{"the bot later", 3, 1.0}, Case{"the player later", 0, 10.0}}) {
        SCOPED_TRACE(c.name);
        queueBotMatch(game.platform().random, {{1, c.botDelayIndex}, {1, 0}});
        open();
        startMatch(botMatch());
        const double shown = game.now();
        const double bot = 5 + c.botDelayIndex;
        const double later = std::max(bot, c.playerAt);
        game.advance(c.playerAt - 0.01);
        pick('A');  // wrong: no difference to the timing
        // One second after the later answer the next-question animation starts; its
        // first half brings the next question.
        game.advance(later - c.playerAt + 1.4);
        EXPECT_EQ(quiz().qNumer, 0);
        ASSERT_TRUE(game.runUntil([&] { return quiz().qNumer == 1; }, 2));
        EXPECT_GE(game.now() - shown, later + 1.0);
        EXPECT_LE(game.now() - shown, later + 1.6);
        EXPECT_EQ(scores().MyScore, 0);
        EXPECT_EQ(scores().OpponentScore, 50);
    }
}

TEST_F(MatchTest, ABotMatchMovesOnWhenTheClockRunsOutEvenWithTheBotStillThinking) {
    game.world().settings().setString("RoundQuestionTimeLimit", "5");
    queueBotMatch(game.platform().random, {{1, 3}, {0, 3}});  // 8 s: after the clock
    open();
    startMatch(botMatch());
    game.advance(5.05);
    EXPECT_TRUE(quiz().MyAns);
    EXPECT_TRUE(quiz().OPAns);
    EXPECT_FALSE(game.view("Option_Img_A").interactable());  // too late to answer
    ASSERT_TRUE(waitForQuestion(1, 3));
    EXPECT_FALSE(quiz().OPAns);
    // The first question's bot answer still comes, on the new question, with its 50.
    ASSERT_TRUE(game.runUntil([&] { return quiz().OPAns; }, 3));
    EXPECT_EQ(scores().OpponentScore, 50);
}

TEST_F(MatchTest, ARealMatchSendsEachAnswerWithItsTextAndATimeoutAsAMiss) {
    game.world().settings().setString("RoundQuestionTimeLimit", "5");
    open();
    startMatch(realMatch());
    game.advance(1);
    pick('B');
    EXPECT_EQ(game.text("MyPlayer_Score"), "50");
    game.advance(0.6);
    ASSERT_EQ(sent("reqRandomScore").size(), 1u);
    EXPECT_EQ(sent("reqRandomScore")[0].payload, (nlohmann::json{{"userid", "me"},
                                                                 {"isans", true},
                                                                 {"roomname", "room-1"},
                                                                 {"playcoin", 50},
                                                                 {"ltype", "social"},
                                                                 {"answer", "B 0"},
                                                                 {"qno", 0}}));
    // The clock runs on after the answer; when it runs out a miss goes too.
    game.advance(4);
    ASSERT_EQ(sent("reqRandomScore").size(), 2u);
    EXPECT_EQ(sent("reqRandomScore")[1].payload["isans"], false);
    EXPECT_EQ(sent("reqRandomScore")[1].payload["playcoin"], 0);
    EXPECT_EQ(sent("reqRandomScore")[1].payload["answer"], "");
    EXPECT_EQ(sent("reqRandomScore")[1].payload["qno"], 0);
    // The server gives no next question: the match waits, and reports nothing more.
    game.advance(20);
    EXPECT_EQ(quiz().qNumer, 0);
    EXPECT_EQ(sent("reqRandomScore").size(), 2u);
    EXPECT_FALSE(game.view("Option_Img_A").interactable());
}

TEST_F(MatchTest, TheServersFiguresAreShownAndItsNextQuestionMovesOn) {
    open();
    startMatch(realMatch());
    pick('B');
    auto& socket = game.platform().socket;
    // The server counts the player's answer as wrong: its figure is the one shown.
    socket.deliver("resRandomScore", score("me", 0, false, false, 0));
    game.frame();
    EXPECT_EQ(game.text("MyPlayer_Score"), "0");
    EXPECT_EQ(scores().MyScore, 0);
    EXPECT_EQ(game.view("MyPlayer_Ans").color(), "#E5484DFF");
    socket.deliver("resRandomScore", score("ravi", 50, true, true, 0));
    game.frame();
    EXPECT_TRUE(game.shown("Opponent_Ans"));
    EXPECT_EQ(game.view("Opponent_Ans").color(), "#2FBF71FF");
    EXPECT_EQ(game.text("Opponent_Score"), "50");
    ASSERT_TRUE(waitForQuestion(1, 3));
    EXPECT_FALSE(game.shown("Opponent_Ans"));
    // After a reconnect the server may have closed questions meanwhile: the match goes to
    // the one after the last it closed.
    socket.deliver("resRandomScore", score("ravi", 100, true, true, 2));
    game.frame();
    ASSERT_TRUE(waitForQuestion(3, 3));
}

TEST_F(MatchTest, AMatchMessageSentAgainAfterAReconnectIsTakenOnce) {
    open();
    startMatch(realMatch());
    auto& socket = game.platform().socket;
    auto first = score("ravi", 50, true, false, 0);
    first["seq"] = 5;
    socket.deliver("resRandomScore", first);
    game.frame();
    auto again = score("ravi", 100, true, false, 0);
    again["seq"] = 5;
    socket.deliver("resRandomScore", again);
    game.frame();
    EXPECT_EQ(game.text("Opponent_Score"), "50");
    auto next = score("ravi", 100, true, false, 0);
    next["seq"] = 6;
    socket.deliver("resRandomScore", next);
    game.frame();
    EXPECT_EQ(game.text("Opponent_Score"), "100");
    EXPECT_EQ(game.world().shared<MatchLinkState>().lastSeq, 6);
}

nlohmann::json gameOver(const std::string& winner, bool draw, int opponentScore, int myScore,
                        int balance) {
    return {{"status", true},
            {"gameovedata",
             {{"userid", "ravi"},
              {"coin", opponentScore},
              {"level", 7},
              {"winuserid", winner},
              {"frienduserid", "me"},
              {"friendcoin", myScore},
              {"friendlevel", 4},
              {"usercoin", balance},
              {"isDrawGame", draw}}}};
}

TEST_F(MatchTest, TheEndTakesTheServersBalanceAndAnEndWithoutDataStopsAfterThePanel) {
    open();
    startMatch(realMatch());
    game.platform().socket.deliver("resRandomGameOver", gameOver("me", false, 150, 300, 1300));
    game.frame();
    EXPECT_TRUE(game.shown("Gameover_Pnl"));
    EXPECT_EQ(game.world().shared<SpaceScreenStatics>().CoinsCounter, 1300);
    EXPECT_EQ(audio.stopped.back(), "countdowun");
    EXPECT_EQ(game.text("Score_1"), "300");  // the server's figure of the player
    EXPECT_EQ(game.text("Result_Coins_txt"), "You earned 300 coins");
    EXPECT_FALSE(game.view("Option_Img_A").interactable());

    open();
    startMatch(realMatch());
    audio.stopped.clear();
    game.platform().socket.deliver("resRandomGameOver", {{"status", true}});
    game.frame();
    EXPECT_TRUE(game.shown("Gameover_Pnl"));
    EXPECT_EQ(game.world().shared<SpaceScreenStatics>().CoinsCounter, 1300);
    EXPECT_TRUE(audio.stopped.empty());
}

TEST_F(MatchTest, TheOpponentGoneGivesThePlayerTheWin) {
    open();
    startMatch(realMatch());
    pick('B');
    game.platform().socket.deliver("resDisconnectUser", {{"status", true}, {"userid", "ravi"}});
    game.frame();
    EXPECT_TRUE(game.shown("Gameover_Pnl"));
    EXPECT_EQ(game.view("Title").image().source, "asset:pictures/match/title_win_en.png");
    EXPECT_TRUE(game.shown("Crown_1"));
    EXPECT_EQ(game.text("Score_2"), "0");
    EXPECT_EQ(quiz().gameOvers.gameovedata.winuserid, "me");
    // The server's record that follows fills in its figures.
    game.platform().socket.deliver("resRandomGameOver", gameOver("me", false, 100, 50, 1050));
    game.frame();
    EXPECT_EQ(game.text("Score_2"), "100");
    EXPECT_EQ(game.world().shared<SpaceScreenStatics>().CoinsCounter, 1050);
}

TEST_F(MatchTest, TheResultPanelShowsTheSixCasesInEnglishAndHindi) {
    struct Case {
        const char* name;
        bool bot;
        int mine, theirs;  // a bot match: the two scores
        const char* winner;
        bool draw;
        const char* title;  // of pictures/match/title_<..>_<en|hi>.png
        const char* clip;   // "" for none
        bool crown1, crown2;
        const char* score2;
    };
    const Case cases[] = {
        {"bot, player ahead", true, 300, 150, "", false, "win", "Win", true, false, "150"},
        {"bot, player behind", true, 100, 250, "", false, "lose", "Loss", false, true, "250"},
        {"bot, equal", true, 200, 200, "", false, "tie", "", false, false, "200"},
        {"real, draw", false, 0, 0, "", true, "tie", "", false, false, "350"},
        {"real, player wins", false, 0, 0, "me", false, "win", "Win", true, false, "350"},
        {"real, other winner", false, 0, 0, "ravi", false, "lose", "Loss", false, true, "350"},
    };
    for (const char* language : {"english", "hindi"}) {
        game.world().settings().setString("language", language);
        const std::string suffix = std::string(language) == "hindi" ? "_hi" : "_en";
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(language) + ": " + c.name);
            open();
            startMatch(c.bot ? botMatch() : realMatch());
            audio.played.clear();
            if (c.bot) {
                scores().MyScore = c.mine;
                scores().OpponentScore = c.theirs;
                quiz().ShowGameOver(GameOvers{});
            } else {
                game.platform().socket.deliver("resRandomGameOver",
                                               gameOver(c.winner, c.draw, 350, 200, 1200));
                game.frame();
            }
            ASSERT_TRUE(game.shown("Gameover_Pnl"));
            EXPECT_EQ(game.view("Title").image().source,
                      std::string("asset:pictures/match/title_") + c.title + suffix + ".png");
            EXPECT_EQ(audio.count("Win"), std::string(c.clip) == "Win" ? 1 : 0);
            EXPECT_EQ(audio.count("Loss"), std::string(c.clip) == "Loss" ? 1 : 0);
            EXPECT_EQ(game.shown("Crown_1"), c.crown1);
            EXPECT_EQ(game.shown("Crown_2"), c.crown2);
            EXPECT_EQ(game.text("Score_2"), c.score2);
            EXPECT_EQ(game.text("Name_1"), "Asha");
            EXPECT_EQ(game.text("Name_2"), game.text("Opponent_Name"));
            // The levels are fixed Hindi with a figure: drawn in the legacy face in Hindi,
            // and the result panel's copies in the same face as the match's.
            const std::string level = std::string(language) == "hindi"
                                          ? UnicodeToKrutidev::UnicodeToKrutiDev("स्तर 4")
                                          : std::string("Level 4");
            EXPECT_EQ(game.text("MyPlayer_Level"), level);
            EXPECT_EQ(game.text("Level_1"), level);
            for (const char* label : {"MyPlayer_Level", "Level_1", "Level_2"})
                EXPECT_EQ(game.view(label).font() == hindi::LegacyFace,
                          std::string(language) == "hindi")
                    << label;
            EXPECT_EQ(game.view("Img_2").image().source,
                      game.view(c.bot ? "Opponent_Bot_Img" : "Opponent_Img").image().source);
        }
    }
}

TEST_F(MatchTest, RepacementCharactersAreRemovedFromBothSidesOfTheCheck) {
    auto answer = realMatch();
    answer["dailyquestionbank"][0]["que"] = "Capital" + kFffd + " of India?";
    answer["dailyquestionbank"][0]["options2"] = "Del" + kFffd + "hi";
    answer["dailyquestionbank"][0]["ans"] = kFffd + "Delhi";
    open();
    startMatch(answer);
    EXPECT_EQ(game.text("Q_Text"), "Capital of India?");
    EXPECT_EQ(game.text("Option_txt_B"), "Delhi");
    pick('B');
    EXPECT_EQ(game.view("MyPlayer_Ans").color(), "#2FBF71FF");
    EXPECT_EQ(scores().MyScore, 50);
    game.advance(0.6);
    EXPECT_EQ(sent("reqRandomScore").back().payload["answer"], "Delhi");
}

TEST_F(MatchTest, LeavingASearchOrAMatchTellsTheServerAndAFinishedOneDoesNot) {
    open();
    game.click("Search_Back_btn");
    game.frame();
    game.frame();
    EXPECT_EQ(game.screenName(), "MainManu");
    game.advance(0.6);
    ASSERT_EQ(sent("reqLeaveMatch").size(), 1u);
    EXPECT_EQ(sent("reqLeaveMatch")[0].payload,
              (nlohmann::json{{"userid", "me"}, {"roomname", ""}}));

    open();
    startMatch(realMatch());
    game.back();
    game.frame();
    ASSERT_TRUE(game.shown("Quit_Pnl"));
    game.click("Quit_No_btn");
    EXPECT_FALSE(game.shown("Quit_Pnl"));
    game.click("MatchQuit_btn");
    game.click("Quit_Yes_btn");
    game.frame();
    game.frame();
    EXPECT_EQ(game.screenName(), "MainManu");
    game.advance(0.6);
    ASSERT_EQ(sent("reqLeaveMatch").size(), 2u);
    EXPECT_EQ(sent("reqLeaveMatch")[1].payload["roomname"], "room-1");

    open();
    startMatch(realMatch());
    game.platform().socket.deliver("resRandomGameOver", gameOver("ravi", false, 100, 50, 1050));
    game.frame();
    game.click("Result_Home_btn");
    game.frame();
    game.frame();
    game.advance(0.6);
    EXPECT_EQ(sent("reqLeaveMatch").size(), 2u);
}

TEST_F(MatchTest, RematchOffersANewMatchASecondLater) {
    open();
    startMatch(realMatch());
    game.platform().socket.deliver("resRandomGameOver", gameOver("me", false, 0, 50, 1050));
    game.frame();
    game.click("Rematch_btn");
    game.advance(0.9);
    EXPECT_FALSE(game.shown("RematchPopup"));
    game.advance(0.2);
    ASSERT_TRUE(game.shown("RematchPopup"));
    game.click("RematchPlay_btn");
    game.frame();
    game.frame();
    EXPECT_EQ(game.screenName(), "Multiplayer");
    EXPECT_TRUE(game.shown("Map"));
    game.advance(0.6);
    EXPECT_EQ(sent("reqRandomConnect").size(), 2u);
}

TEST_F(MatchTest, AnAcceptedInvitationOpensTheMatchWithoutASearch) {
    auto& link = *ServerController::inst(game.world());
    link.multiPlayer = net::Record<MultiPlayerUserData>(realMatch());
    game.world().shared<MatchLinkState>().invitedRoom = "room-1";
    open();
    EXPECT_TRUE(game.shown("Matching_Player"));
    game.advance(0.6);
    EXPECT_TRUE(sent("reqRandomConnect").empty());
}

}  // namespace
}  // namespace kw::test
