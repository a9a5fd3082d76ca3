// The question report on the climb's question screen: the flag shows online for a question
// with an id, a reason sends "reqReportQuestion" for the question shown when the flag was
// tapped, the server's answer thanks the player, and a question reported once says so.
#include <gtest/gtest.h>

#include "game/model/Language.hpp"
#include "tests/quiz/quiz_fixture.hpp"

namespace kw::test {
namespace {

class QuestionReportTest : public QuizFixture {
  protected:
    // The standard bank with the server's ids "q-0", "q-1", ...
    static nlohmann::json bankWithIds(bool ids = true) {
        nlohmann::json answer = bank();
        for (std::size_t i = 0; i < answer["questionbank"].size(); ++i)
            answer["questionbank"][i]["id"] = ids ? "q-" + std::to_string(i) : "";
        return answer;
    }
    void play(const char* mode = "online", bool ids = true) {
        game.world().settings().setString("GameMode", mode);
        open(bankWithIds(ids));
        loadQuestion();
    }
    std::vector<sim::SocketEmit> reports() {
        game.advance(0.6);  // a request leaves 0.5 s after it is made
        return game.platform().socket.emitted("reqReportQuestion");
    }
};

TEST_F(QuestionReportTest, AReasonReportsTheQuestionOnShowAndTheAnswerThanksThePlayer) {
    play();
    ASSERT_TRUE(game.shown("Report_btn"));
    game.click("Report_btn");
    ASSERT_TRUE(game.shown("Report_Panel"));
    EXPECT_EQ(game.text("Report_Title_txt"), "What is wrong with this question?");
    for (const char* reason :
         {"Report_Reason1_btn", "Report_Reason2_btn", "Report_Reason3_btn", "Report_Reason4_btn"})
        EXPECT_TRUE(game.shown(reason)) << reason;
    // The clock goes on while the panel is open.
    const std::string before = game.text("CounterText");
    game.click("Report_Reason2_btn");
    EXPECT_FALSE(game.shown("Report_Reason3_btn"));  // one reason per report
    const auto sent = reports();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].payload, (nlohmann::json{{"userid", "user-1"},
                                               {"qid", "q-0"},
                                               {"reason", "two_answers"},
                                               {"mode", "climb"},
                                               {"language", "english"}}));
    game.advance(0.5);
    EXPECT_NE(game.text("CounterText"), before);
    EXPECT_EQ(game.text("Report_Status_txt"), "Sending...");

    game.platform().socket.deliver("resReportQuestion",
                                   {{"status", true}, {"qid", "q-0"}, {"already", false}});
    game.frame();
    EXPECT_EQ(game.text("Report_Status_txt"), "Thank you! We will check this question.");
    game.advance(2.1);
    EXPECT_FALSE(game.shown("Report_Panel"));

    // Reported once: the flag says so and offers no reasons.
    game.click("Report_btn");
    EXPECT_TRUE(game.shown("Report_Panel"));
    EXPECT_FALSE(game.shown("Report_Reason1_btn"));
    EXPECT_EQ(game.text("Report_Status_txt"), "You have reported this question. Thank you!");
    game.click("Report_Close_btn");
    EXPECT_FALSE(game.shown("Report_Panel"));
    EXPECT_EQ(reports().size(), 1u);
}

TEST_F(QuestionReportTest, TheReportIsOfTheQuestionTheFlagWasTappedOn) {
    play();
    answerRight();  // the ladder shows; the next question is not loaded yet
    ASSERT_EQ(st().QueNo, 1);
    game.click("Report_btn");
    game.click("Report_Reason1_btn");
    auto sent = reports();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].payload["qid"], "q-0");
    EXPECT_EQ(sent[0].payload["reason"], "wrong_answer");
    // An answer about another question leaves the open panel waiting.
    game.platform().socket.deliver("resReportQuestion", {{"qid", "q-9"}, {"already", false}});
    game.frame();
    EXPECT_EQ(game.text("Report_Status_txt"), "Sending...");
    game.platform().socket.deliver("resReportQuestion", {{"qid", "q-0"}, {"already", true}});
    game.frame();
    EXPECT_EQ(game.text("Report_Status_txt"), "You have reported this question. Thank you!");
}

TEST_F(QuestionReportTest, NoFlagOfflineBeforeTheFirstQuestionOrWithoutAnId) {
    const struct {
        const char* mode;
        bool ids;
        bool loaded;
    } cases[] = {{"offline", true, true}, {"online", false, true}, {"online", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + (c.ids ? " ids" : " no ids") +
                     (c.loaded ? "" : " not loaded"));
        game.world().settings().setString("GameMode", c.mode);
        open(bankWithIds(c.ids));
        if (c.loaded) loadQuestion();
        game.frame();
        EXPECT_FALSE(game.shown("Report_btn"));
    }
    EXPECT_TRUE(game.platform().socket.emitted("reqReportQuestion").empty());
}

TEST_F(QuestionReportTest, TheLabelsReadInHindi) {
    language::Store(game.world(), "hindi");
    play();
    EXPECT_EQ(game.text("Report_Title_txt"), "इस सवाल में क्या गलत है?");
    EXPECT_EQ(game.text("Report_Reason1_txt"), "उत्तर गलत है");
    game.click("Report_btn");
    game.click("Report_Reason4_btn");
    const auto sent = reports();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].payload["reason"], "offensive");
    EXPECT_EQ(sent[0].payload["language"], "hindi");
}

}  // namespace
}  // namespace kw::test
