// The letter puzzle on the simulated platform: dealing, taps and erasing, the check, the win
// panel and the report, the hints and the rules of play after a reveal, and the keyboard.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/logoquiz/logo_fixture.hpp"

namespace kw {
namespace {

using test::LogoFixture;
using LogoPuzzle = LogoFixture;

const std::vector<std::string> kLevel = {"APPLE", "KIWI", "ABCDEFGHIJKLMNOP"};

TEST_F(LogoPuzzle, FillersMakeSixteenTilesAndEachLogoDealsAnew) {
    play(kLevel, 0);
    // Five letters: eleven fillers, and the sixteen tiles hold the answer's letters.
    EXPECT_EQ(puzzle().Que_String, "APPLE");
    EXPECT_EQ(puzzle().Total_ans(), 5);
    EXPECT_EQ(puzzle().board().fillers().size(), 11u);
    ASSERT_EQ(puzzle().Ans_Obj().size(), 5u);
    EXPECT_EQ(slots(), "_____");
    std::string pool = puzzle().newArray();
    ASSERT_EQ(pool.size(), 16u);
    for (char c : std::string("APPLE")) {
        const auto at = pool.find(c);
        ASSERT_NE(at, std::string::npos) << c;
        pool.erase(at, 1);
    }
    EXPECT_EQ(freeTiles(), 16);
    EXPECT_EQ(tileText(3), std::string(1, puzzle().newArray()[3]));

    // Sixteen letters: no filler, the tiles are its letters shuffled.
    const std::string before = puzzle().newArray();
    game.click("PlayBack_btn");
    game.frame();
    cell(2).click();
    game.frame();
    EXPECT_TRUE(puzzle().board().fillers().empty());
    std::string letters = puzzle().newArray();
    std::sort(letters.begin(), letters.end());
    EXPECT_EQ(letters, "ABCDEFGHIJKLMNOP");
    EXPECT_NE(puzzle().newArray(), "ABCDEFGHIJKLMNOP");

    // The same logo again: fillers and shuffle drawn anew.
    game.click("PlayBack_btn");
    game.frame();
    cell(0).click();
    game.frame();
    EXPECT_EQ(puzzle().Ans_Obj().size(), 5u);
    EXPECT_NE(puzzle().newArray(), before);
}

TEST_F(LogoPuzzle, RepeatedLettersOwnTheirTilesAndEraseGivesBackTheTappedOne) {
    unshuffled("PPPZZZZZZZZ");  // tiles: A P P L E P P P Z ...
    play(kLevel, 0);
    ASSERT_EQ(puzzle().newArray(), "APPLEPPPZZZZZZZZ");
    EXPECT_EQ(puzzle().board().owners(), (std::vector<int>{0, 1, 2, 3, 4}));
    tap(0);
    tap(6);  // a P that no position owns
    EXPECT_EQ(slots(), "AP___");
    EXPECT_FALSE(tile(6).interactable());
    EXPECT_EQ(tile(6).image().source, "asset:ui/logo/unselect.png");
    EXPECT_EQ(game.view("Tile_6_txt").color(), "#464442");
    EXPECT_TRUE(tile(1).interactable());
    game.click("BackAns_btn");
    game.frame();
    EXPECT_EQ(slots(), "A____");
    EXPECT_TRUE(tile(6).interactable());
    EXPECT_EQ(tile(6).image().source, "asset:ui/logo/select.png");
    EXPECT_EQ(game.view("Tile_6_txt").color(), "#874300");
    EXPECT_TRUE(tile(1).interactable());
    EXPECT_EQ(puzzle().Give_ans(), 1);
    // Erasing with nothing placed changes nothing.
    game.click("BackAns_btn");
    game.click("BackAns_btn");
    game.frame();
    EXPECT_EQ(slots(), "_____");
    EXPECT_EQ(freeTiles(), 16);
}

TEST_F(LogoPuzzle, WrongLettersStayWithoutAMessageUntilErasedAndTheRightOnesWin) {
    unshuffled("ZZZZZZZZZZZ");  // tiles: A P P L E Z ...
    play(kLevel, 0);
    for (int k : {0, 1, 2, 3, 5}) tap(k);  // A P P L Z
    EXPECT_EQ(slots(), "APPLZ");
    EXPECT_EQ(puzzle().Ans_String(), "APPLZ");
    EXPECT_EQ(game.view("LogoMain_pnl").playingClip(), LogoPlayManager::kWrongClip);
    EXPECT_FALSE(game.shown("Win_pnl"));
    EXPECT_FALSE(game.shown("Error_Panel"));
    // Every slot filled: a tap changes nothing.
    tap(4);
    EXPECT_EQ(slots(), "APPLZ");
    EXPECT_TRUE(tile(4).interactable());
    game.click("BackAns_btn");
    tap(4);
    EXPECT_EQ(slots(), "APPLE");
    EXPECT_EQ(game.view("LogoMain_pnl").playingClip(), LogoPlayManager::kRightClip);
    EXPECT_TRUE(game.shown("Win_pnl"));
    EXPECT_EQ(game.text("WinAns_txt"), "APPLE");
    EXPECT_FALSE(game.shown("Ans_pnl"));
    EXPECT_FALSE(game.shown("Button_pnl"));
    EXPECT_FALSE(game.shown("Option_pnl"));
    // Nothing is reported before the player goes on.
    flush();
    EXPECT_EQ(game.platform().socket.emitCount("reqLogoUpdate"), 0);
}

TEST_F(LogoPuzzle, NextReportsTheSolvedLogoAndTheLastOneGoesBackToTheGrid) {
    play(kLevel, 1, 1);  // KIWI, with one logo of the level solved already
    puzzle().Solved();
    game.frame();
    ASSERT_TRUE(game.shown("Win_pnl"));
    EXPECT_EQ(game.text("WinCoins_txt"), "+50");  // the server's amount, from the logo list
    game.click("Next_btn");
    flush();
    const auto report = game.platform().socket.lastPayload("reqLogoUpdate");
    EXPECT_EQ(report["userid"], "user-1");
    EXPECT_EQ(report["ltype"], "guest");
    EXPECT_EQ(report["answerlogo"], 1);
    EXPECT_EQ(report["coin"], 50);
    EXPECT_EQ(report["logolevel"], 0);
    EXPECT_EQ(report["logoindex"], 1);
    EXPECT_EQ(report["requestid"], "logo/0/1");
    // The next logo starts clear.
    EXPECT_EQ(puzzle().currentQue, 2);
    EXPECT_FALSE(game.shown("Win_pnl"));
    EXPECT_TRUE(game.shown("Option_pnl"));
    EXPECT_EQ(slots(), std::string(16, '_'));
    EXPECT_EQ(freeTiles(), 16);
    // The server's answer: the wallet shows its balance.
    game.platform().socket.deliver("resLogoUpdate", {{"status", true},
                                                     {"logolevel", 0},
                                                     {"completeAns", 2},
                                                     {"completelevel", 0},
                                                     {"coin", 1234},
                                                     {"diamond", 7}});
    game.frame();
    game.frame();
    EXPECT_EQ(game.world().shared<SpaceScreenStatics>().CoinsCounter, 1234);
    EXPECT_EQ(game.text("Coins_txt"), "1234");

    // The level's last logo: reported, then the grid with the new count.
    puzzle().Solved();
    game.frame();
    EXPECT_TRUE(game.shown("WinCoins_txt"));
    game.click("Next_btn");
    flush();
    EXPECT_EQ(game.platform().socket.lastPayload("reqLogoUpdate")["logoindex"], 2);
    EXPECT_TRUE(game.shown("InLevel_Panel"));
    EXPECT_FALSE(game.shown("Play_Panel"));
    EXPECT_EQ(game.text("InLevelCount_txt"), "3/3");
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(cell(i).interactable()) << i;
    // Next without a win does nothing.
    puzzle().NextLogo();
    flush();
    EXPECT_EQ(game.platform().socket.emitCount("reqLogoUpdate"), 2);
    // Every logo counts as solved: one played again pays nothing and reports nothing.
    quiz().GotoPlay(0);
    puzzle().Solved();
    game.frame();
    EXPECT_TRUE(game.shown("Win_pnl"));
    EXPECT_FALSE(game.shown("WinCoins_txt"));
    game.click("Next_btn");
    flush();
    EXPECT_EQ(game.platform().socket.emitCount("reqLogoUpdate"), 2);
}

TEST_F(LogoPuzzle, ALogoStartedFromTheGridAfterBackStartsClear) {
    play(kLevel, 0);
    tap(0);
    tap(1);
    puzzle().RemoveExtraLatter();
    game.click("PlayBack_btn");
    game.frame();
    cell(1).click();
    game.frame();
    game.frame();
    EXPECT_EQ(puzzle().Que_String, "KIWI");
    EXPECT_EQ(game.view("Item_Base").children().size(), 4u);
    EXPECT_EQ(slots(), "____");
    EXPECT_EQ(shownTiles(), 16);
    EXPECT_EQ(freeTiles(), 16);
    // One tap places one letter: no handler of the earlier logo is left on the tiles.
    tap(0);
    EXPECT_EQ(puzzle().Ans_String().size(), 1u);
}

TEST_F(LogoPuzzle, RemovingTheFillersLeavesOneTilePerAnswerLetter) {
    unshuffled("PZZZZZZZZZZ");  // tiles: A P P L E P Z ...
    play(kLevel, 0);
    tap(6);  // a filler Z goes into the first slot
    game.click("Hint_btn");
    EXPECT_TRUE(game.shown("HintPanel"));
    game.click("RemoveExtraLatter_btn");
    game.frame();
    EXPECT_FALSE(game.shown("HintPanel"));
    EXPECT_EQ(shownTiles(), 5);
    for (int k : {0, 1, 2, 3, 4}) EXPECT_TRUE(tile(k).activeInHierarchy()) << k;
    EXPECT_FALSE(tile(5).activeInHierarchy());  // the spare P
    // The Z stays in its slot; erased, its tile comes back hidden.
    EXPECT_EQ(slots(), "Z____");
    game.click("BackAns_btn");
    game.frame();
    EXPECT_EQ(shownTiles(), 5);
    EXPECT_EQ(freeTiles(), 5);
}

TEST_F(LogoPuzzle, RevealsAreSkippedByTapsAndEraseAndCountInTheAnswer) {
    unshuffled("ZZZZZZZZZZZ");  // tiles: A P P L E Z ...
    play(kLevel, 0);
    // A random letter: one of the empty slots (the third of the five here).
    game.platform().random.queueInts({2});
    game.click("Hint_btn");
    game.click("RemdomLatter_btn");
    game.frame();
    EXPECT_EQ(slots(), "__P__");
    EXPECT_FALSE(tile(2).interactable());  // its own tile
    tap(0);
    tap(1);
    tap(3);
    EXPECT_EQ(slots(), "APPL_");
    game.click("BackAns_btn");
    game.click("BackAns_btn");
    game.frame();
    EXPECT_EQ(slots(), "A_P__");
    EXPECT_TRUE(tile(1).interactable());
    EXPECT_TRUE(tile(3).interactable());
    EXPECT_FALSE(tile(2).interactable());
    // Filled by taps around it, the revealed letter completes the word.
    tap(1);
    tap(3);
    tap(4);
    EXPECT_TRUE(game.shown("Win_pnl"));
}

TEST_F(LogoPuzzle, ChoosingASlotRevealsItWithATileOfItsLetter) {
    unshuffled("ZZZZZZZZZZZ");  // tiles: A P P L E Z ...
    play(kLevel, 0);
    tap(2);  // the P owned by the third position, tapped into the first slot
    tap(0);
    EXPECT_EQ(slots(), "PA___");
    game.click("Hint_btn");
    game.click("SelectedLatter_btn");
    game.frame();
    EXPECT_TRUE(game.shown("Choose_txt"));
    for (View* slot : puzzle().Ans_Obj()) {
        EXPECT_TRUE(slot->interactable());
        EXPECT_TRUE(slot->find("Mark")->activeInHierarchy());
    }
    // The third slot: its own tile is in the first slot, so it takes the other free P; the
    // letters the player placed stay.
    puzzle().Ans_Obj()[2]->click();
    game.frame();
    EXPECT_EQ(slots(), "PAP__");
    EXPECT_FALSE(tile(1).interactable());
    EXPECT_FALSE(game.shown("Choose_txt"));
    for (View* slot : puzzle().Ans_Obj()) {
        EXPECT_FALSE(slot->interactable());
        EXPECT_FALSE(slot->find("Mark")->activeInHierarchy());
    }
    EXPECT_TRUE(puzzle().Ans_Obj()[2]->find("Hint_mark")->activeInHierarchy());
    // The second slot held a tapped A: it goes back to its tile. Both Ps are in slots, so
    // the second position takes its own P back from the first slot, which empties.
    game.click("Hint_btn");
    game.click("SelectedLatter_btn");
    puzzle().Ans_Obj()[1]->click();
    game.frame();
    EXPECT_EQ(slots(), "_PP__");
    EXPECT_TRUE(tile(0).interactable());
    EXPECT_FALSE(tile(2).interactable());
    // Revealed letters stay when erasing: the A tapped now is the only one that goes.
    tap(0);
    EXPECT_EQ(slots(), "APP__");
    game.click("BackAns_btn");
    game.click("BackAns_btn");
    game.frame();
    EXPECT_EQ(slots(), "_PP__");
    EXPECT_TRUE(tile(0).interactable());
}

TEST_F(LogoPuzzle, RevealingAnOwnTileTappedElsewhereTakesItBackWhenNoOtherIsFree) {
    unshuffled("ZZZZZZZZZZZ");  // tiles: A P P L E Z ...; one L only
    play(kLevel, 0);
    tap(3);  // the only L, into the first slot
    puzzle().SelectedLatter();
    puzzle().SelectAns(3);
    game.frame();
    EXPECT_EQ(slots(), "___L_");
    EXPECT_FALSE(tile(3).interactable());
    // The whole answer: every slot, and the win panel (the answer is checked however the
    // slots were filled).
    game.click("Hint_btn");
    game.click("Solved_btn");
    game.frame();
    EXPECT_EQ(puzzle().Ans_String(), "APPLE");
    EXPECT_TRUE(game.shown("Win_pnl"));
    // No hint is offered on the win panel.
    puzzle().OpenHints();
    EXPECT_FALSE(game.shown("HintPanel"));
}

TEST_F(LogoPuzzle, LetterKeysTapTheFirstFreeTileAndBackspaceErases) {
    unshuffled("ZZZZZZZZZZZ");  // tiles: A P P L E Z ...
    play(kLevel, 0);
    game.typeText("Typing_input", "ap");
    game.frame();
    EXPECT_EQ(slots(), "AP___");
    EXPECT_FALSE(tile(1).interactable());
    EXPECT_TRUE(tile(2).interactable());
    game.typeText("Typing_input", "P");
    game.typeText("Typing_input", "q");  // no Q tile
    game.typeText("Typing_input", "\b");
    game.typeText("Typing_input", "\b");
    game.frame();
    EXPECT_EQ(slots(), "A____");
    EXPECT_EQ(game.text("Typing_input"), "");
    game.typeText("Typing_input", "pple");
    game.frame();
    EXPECT_TRUE(game.shown("Win_pnl"));
}

}  // namespace
}  // namespace kw
