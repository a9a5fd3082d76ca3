// The logo quiz's level list, the download of a level's pictures one after another, and the
// grid with its solved marks.
#include <gtest/gtest.h>

#include "game/logoquiz/LogoQuetionManager.hpp"
#include "game/logoquiz/LogoQuizLevelitem.hpp"
#include "tests/logoquiz/logo_fixture.hpp"

namespace kw {
namespace {

using test::LogoFixture;
using LogoLevels = LogoFixture;

const std::vector<std::string> kTen = {"APPLE", "BANANA", "GRAPES", "ORANGE", "LEMON",
                                       "MANGO", "PEAR",   "CHERRY", "KIWI",   "PLUM"};

TEST_F(LogoLevels, CompletedCurrentAndLockedEntries) {
    open(levelList(5, 2, 4));
    const auto& sent = game.platform().socket.lastPayload("reqLevelLogo");
    EXPECT_EQ(sent["userid"], "user-1");
    EXPECT_EQ(sent["ltype"], "guest");
    EXPECT_FALSE(game.shown("Loding_Panel"));
    ASSERT_EQ(quiz().levelItems().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        auto& item = *quiz().levelItems()[static_cast<std::size_t>(i)];
        EXPECT_EQ(item.Index, i);
        EXPECT_EQ(item.Name->text(), "Level " + std::to_string(i));
        const bool locked = i > 2;
        EXPECT_EQ(item.IsLock, locked);
        EXPECT_EQ(item.LockImg->activeInHierarchy(), locked);
        EXPECT_EQ(item.Counter->activeInHierarchy(), !locked);
        EXPECT_EQ(item.Button->interactable(), !locked);
        if (i < 2) {
            EXPECT_EQ(item.Counter->text(), "10/10");
            EXPECT_EQ(item.levelSlider->value(), 10);
        }
    }
    EXPECT_EQ(quiz().levelItems()[2]->Counter->text(), "4/10");
    EXPECT_EQ(quiz().levelItems()[2]->levelSlider->value(), 4);
    // Each icon is fetched by its entry's picture view.
    EXPECT_EQ(game.platform().http.requestCount("http://pics.example/level-4.png"), 1);

    // A locked level asks for nothing.
    entryButton(4).click();
    quiz().levelItems()[4]->OpenLevel();
    flush();
    EXPECT_EQ(game.platform().socket.emitCount("reqLogoQuestionList"), 0);
}

TEST_F(LogoLevels, PicturesComeOneAfterAnotherAndTheGridCarriesTheSolvedMarks) {
    open(levelList(3, 0, 3));
    game.platform().http.setAutoComplete(false);
    entryButton(0).click();
    flush();
    EXPECT_EQ(game.platform().socket.lastPayload("reqLogoQuestionList")["logolevel"], 0);
    EXPECT_TRUE(game.shown("Loding_Panel"));
    game.platform().socket.deliver("resLogoQuestionList", logoList(0, kTen, 3));
    game.frame();
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        game.frame();
        ASSERT_EQ(game.platform().http.pendingCount(), 1u);
        EXPECT_TRUE(game.platform().http.isPending(picture(0, i)));
        EXPECT_FALSE(game.shown("InLevel_Panel"));
        game.platform().http.complete(picture(0, i));
        game.frame();
    }
    EXPECT_FALSE(game.shown("Level_Panel"));
    ASSERT_TRUE(game.shown("InLevel_Panel"));
    EXPECT_FALSE(game.shown("Loding_Panel"));
    EXPECT_EQ(game.text("InLevelName_txt"), "Level 0");
    EXPECT_EQ(game.text("InLevelCount_txt"), "3/10");
    ASSERT_EQ(quiz().logoCells().size(), 10u);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cell(i).child(0)->image(), sim::SimHttpClient::imageFor(picture(0, i)));
        EXPECT_EQ(cell(i).child(1)->activeInHierarchy(), i < 3);
        EXPECT_EQ(cell(i).interactable(), i >= 3);
    }
    EXPECT_FALSE(cell(2).click());
    ASSERT_TRUE(cell(3).click());
    game.frame();
    EXPECT_TRUE(game.shown("Play_Panel"));
    EXPECT_FALSE(game.shown("InLevel_Panel"));
    EXPECT_EQ(puzzle().currentQue, 3);
    EXPECT_EQ(game.view("Logo").image(), sim::SimHttpClient::imageFor(picture(0, 3)));

    // Back to the levels: the list is asked for again.
    game.click("PlayBack_btn");
    game.frame();
    EXPECT_TRUE(game.shown("InLevel_Panel"));
    game.click("InLevelBack_btn");
    flush();
    EXPECT_TRUE(game.shown("Level_Panel"));
    EXPECT_EQ(game.platform().socket.emitCount("reqLevelLogo"), 2);
}

TEST_F(LogoLevels, AnUnreachablePictureNeverOpensTheGrid) {
    open(levelList(3, 0, 0));
    auto logos = logoList(0, kTen, 0);
    game.platform().http.answer(picture(0, 4), sim::SimHttpAnswer::networkError());
    openLevel(0, logos);
    EXPECT_TRUE(game.shown("Level_Panel"));
    EXPECT_FALSE(game.shown("InLevel_Panel"));
    EXPECT_TRUE(quiz().logoCells().empty());
    EXPECT_FALSE(game.shown("Loding_Panel"));
    EXPECT_TRUE(game.shown("Error_Panel"));
    // Nothing after the picture that failed was fetched.
    EXPECT_EQ(game.platform().http.requestCount(picture(0, 4)), 1);
    EXPECT_EQ(game.platform().http.requestCount(picture(0, 5)), 0);
    EXPECT_EQ(LogoQuetionManager::inst(game.world())->count, 4);

    // A picture that is no picture, a short address and an answer that does not fit the
    // tiles end it too; a short address asks for nothing.
    game.click("Error_Close_btn");
    logos["logoQuestionList"][0]["que"] = "abc";
    openLevel(0, logos);
    EXPECT_FALSE(game.shown("InLevel_Panel"));
    EXPECT_EQ(game.platform().http.requestCount("abc"), 0);
    EXPECT_EQ(game.platform().http.requestCount(picture(0, 1)), 1);

    auto long_answer = logoList(0, kTen, 0);
    long_answer["logoQuestionList"][9]["ans"] = "SEVENTEENLETTERSX";
    openLevel(0, long_answer);
    EXPECT_FALSE(game.shown("InLevel_Panel"));
    EXPECT_EQ(game.platform().http.requestCount(picture(0, 0)), 1);
}

TEST_F(LogoLevels, BackControlsStepBackAndLeaveTheScreen) {
    game.platform().assets.put("screens/Level.json", R"({"name":"Level","views":[]})");
    open(levelList(2, 0, 0));
    openLevel(0, logoList(0, kTen, 0));
    cell(0).click();
    game.frame();
    game.click("Hint_btn");
    game.back();
    game.frame();
    EXPECT_FALSE(game.shown("HintPanel"));
    EXPECT_TRUE(game.shown("Play_Panel"));
    game.back();
    game.frame();
    EXPECT_TRUE(game.shown("InLevel_Panel"));
    game.back();
    game.frame();
    EXPECT_TRUE(game.shown("Level_Panel"));
    game.click("LogoQuizBack_btn");
    game.frame();
    game.frame();
    EXPECT_EQ(game.screenName(), "Level");
}

}  // namespace
}  // namespace kw
