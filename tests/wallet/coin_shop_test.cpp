// The coin shop: offers from the keywords, the diamonds decide, the server trades online and
// the stored wallet offline, one trade per confirmation.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/wallet/wallet_fixture.hpp"

namespace kw::test {
namespace {

// Drives the shop panel through the menu and checks when an offer leads to the confirmation and
// what a trade does to the wallet. Keyword settings and wallet values are written before
// openShop(), because the tests expect the opened shop to reflect them. A click on an offer then
// picks a popup by its price, and ClaimBtn starts the trade. Online the request goes out with
// sendOut() and the record changes when answer() delivers the reply; with no stored GameMode,
// settings and record change on the click itself.
class CoinShop : public WalletFixture {
  protected:
    void openShop() {
        open();
        game.click("Shop_btn");
        // A failed ASSERT returns from this helper alone, so the calling test still runs on.
        ASSERT_TRUE(game.shown("CoinsShop_Panel"));
    }
};

TEST_F(CoinShop, OffersComeFromTheKeywordsAndTheDiamondsDecide) {
    game.platform().settings.presetString("DimondPackge", "10,20,35,60");
    game.platform().settings.presetString("CoinsPackge", "1000,2500,5000,10000");
    struct Case {
        int diamonds, offer;
        bool confirmed;
    };
    // Offer numbers count from 0, so offer 1 costs 20 diamonds. Having exactly the price is enough
    // (20 for offer 1, 60 for offer 3), and one less, 19, is refused.
    const Case cases[] = {
        {20, 1, true}, {20, 2, false}, {19, 1, false}, {60, 3, true}, {0, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.diamonds) + " diamonds, offer " + std::to_string(c.offer));
        record().DimondCounter = c.diamonds;
        // The shop is opened anew for each case: the first leaves the confirmation shown, while
        // the second expects it hidden.
        openShop();
        EXPECT_EQ(game.text("Packge_1_Coins_txt"), "2500");
        EXPECT_EQ(game.text("Packge_1_Dimond_txt"), "20");
        EXPECT_EQ(game.text("Packge_3_Coins_txt"), "10000");
        game.click("Packge_" + std::to_string(c.offer));
        EXPECT_EQ(game.shown("Confarm_Popup"), c.confirmed);
        EXPECT_EQ(game.shown("DonthaveEnough_Popup"), !c.confirmed);
    }
    // The confirmation names the diamonds in full and the coins in the short form.
    record().DimondCounter = 60;
    openShop();
    game.click("Packge_3");
    EXPECT_EQ(game.text("Dimond_txt_comferm_pop"), "60");
    // The same 10000 coins read "10000" on the offer itself, so the short form belongs to the
    // confirmation alone.
    EXPECT_EQ(game.text("Coins_txt_comferm_pop"), "10K");
}

TEST_F(CoinShop, OffersTheKeywordsCannotGiveAreHidden) {
    struct Case {
        std::string diamonds, coins;
        int shown;
    };
    const Case cases[] = {
        {"10,20,35,60", "1000,2500,5000,10000", 4},
        {"10,20", "1000,2500,5000,10000", 2},      // the shorter list decides
        {"10,,35,60", "1000,2500,5000,10000", 0},  // an empty piece: the list cannot be read
        {"10,20,x,60", "1000,2500,5000,10000", 0},
        {"", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.diamonds + " / " + c.coins);
        game.platform().settings.presetString("DimondPackge", c.diamonds);
        game.platform().settings.presetString("CoinsPackge", c.coins);
        openShop();
        int shown = 0;
        // Counts the visible offers 0 to 3 without saying which. With two prices against four coin
        // amounts, two pairs can be formed, hence 2.
        for (int i = 0; i < 4; ++i) shown += game.shown("Packge_" + std::to_string(i)) ? 1 : 0;
        EXPECT_EQ(shown, c.shown);
    }
    // Checked once after the loop, so the message may come from whichever unreadable list wrote
    // it.
    EXPECT_TRUE(game.logged("CoinsShop: the offers cannot be read"));
}

TEST_F(CoinShop, OnlineTheServerTradesOnceForTwoTaps) {
    game.platform().settings.presetString("DimondPackge", "10,20,35,60");
    game.platform().settings.presetString("CoinsPackge", "1000,2500,5000,10000");
    record().CoinsCounter = 1000;
    // Exactly the price of offer 1, so the finished trade must leave 0 diamonds and 1000 + 2500 =
    // 3500 coins.
    record().DimondCounter = 20;
    openShop();
    game.click("Packge_1");
    EXPECT_TRUE(tap("ClaimBtn"));
    // tap() hands back whether the view took the click, which is how the second tap is proved to
    // do nothing.
    EXPECT_FALSE(tap("ClaimBtn"));  // unbound and dimmed until the trade ends
    sendOut();
    ASSERT_EQ(sent("reqCoinPurchase"), 1);
    // A wallet request carries the game's own id, with which it is resent after a re-login.
    nlohmann::json purchase = payload("reqCoinPurchase");
    EXPECT_FALSE(purchase.value("requestid", "").empty());
    // The id is made by the game and cannot be predicted, so it is checked for content and
    // removed. The comparison that follows is of the whole object, so an extra or renamed field in
    // the request would fail it.
    purchase.erase("requestid");
    EXPECT_EQ(purchase, (nlohmann::json{{"userid", "user-1"},
                                        {"coin", 2500},
                                        {"diamond", 20},
                                        {"ltype", "guest"},
                                        {"ctype", "BuyCoin"}}));
    // Nothing changes locally before the answer.
    EXPECT_EQ(record().CoinsCounter, 1000);
    EXPECT_TRUE(game.shown("Confarm_Popup"));

    // The reply carries the new totals, not the differences: the record takes 3500 and 0 as they
    // stand.
    answer("resCoinPurchase", {{"coinbuy", {{"coin", 3500}, {"diamond", 0}}}});
    EXPECT_EQ(record().CoinsCounter, 3500);
    EXPECT_EQ(record().DimondCounter, 0);
    EXPECT_TRUE(game.shown("Confarm_Popup"));  // the claim effect plays first
    game.advance(2);
    EXPECT_FALSE(game.shown("Confarm_Popup"));
    EXPECT_EQ(game.text("Coins_txt"), "3500");
    EXPECT_EQ(sent("reqCoinUpdate"), 0);  // the effect sends nothing
}

TEST_F(CoinShop, AnAnswerWithoutNumbersEndsNoTrade) {
    game.platform().settings.presetString("DimondPackge", "10,20,35,60");
    game.platform().settings.presetString("CoinsPackge", "1000,2500,5000,10000");
    record().DimondCounter = 20;
    openShop();
    game.click("Packge_0");
    game.click("ClaimBtn");
    sendOut();
    // The coins are a number but the diamonds are the string "10". The coins are taken over, then
    // reading stops, so the trade does not count as ended: the diamonds stay at 20, the popup
    // stays open and ClaimBtn stays off.
    answer("resCoinPurchase", {{"coinbuy", {{"coin", 2000}, {"diamond", "10"}}}});
    EXPECT_EQ(record().CoinsCounter, 2000);  // read before the field that stops it
    EXPECT_EQ(record().DimondCounter, 20);
    // As long as the claim effect needs in the online test, so a popup still open shows that no
    // effect began.
    game.advance(2);
    EXPECT_TRUE(game.shown("Confarm_Popup"));
    EXPECT_FALSE(tap("ClaimBtn"));
}

TEST_F(CoinShop, ARefusedTradeClosesTheConfirmationAndChangesNothing) {
    game.platform().settings.presetString("DimondPackge", "10,20,35,60");
    game.platform().settings.presetString("CoinsPackge", "1000,2500,5000,10000");
    record().CoinsCounter = 700;
    record().DimondCounter = 20;
    openShop();
    game.click("Packge_1");
    game.click("ClaimBtn");
    sendOut();
    // The refusal names the refused request in "event", which ties this general answer to the
    // pending purchase.
    answer("resRefused", {{"status", false},
                          {"event", "reqCoinPurchase"},
                          {"reason", "insufficient_diamonds"},
                          {"msg", "not enough diamonds"}});
    // No time is advanced here: a refusal closes the popup without the claim effect.
    EXPECT_FALSE(game.shown("Confarm_Popup"));
    EXPECT_EQ(record().CoinsCounter, 700);
    EXPECT_EQ(record().DimondCounter, 20);
    // The next offer can be bought.
    game.click("Packge_0");
    EXPECT_TRUE(tap("ClaimBtn"));
    sendOut();
    // The count includes the refused request, so 2 means one new purchase.
    EXPECT_EQ(sent("reqCoinPurchase"), 2);
}

TEST_F(CoinShop, OfflineTheStoredWalletTrades) {
    auto& settings = game.platform().settings;
    // The fixture's constructor has called online(); with GameMode erased, the shop trades on the
    // stored wallet instead.
    settings.erase("GameMode");
    settings.presetString("DimondPackge", "10,20,35,60");
    settings.presetString("CoinsPackge", "1000,2500,5000,10000");
    settings.presetInt("Coin", 500);
    settings.presetInt("Diamond", 15);
    openShop();
    game.click("Packge_1");  // 20 diamonds: more than the stored 15
    EXPECT_TRUE(game.shown("DonthaveEnough_Popup"));
    game.click("NotEnough_Close_btn");
    game.click("Packge_0");
    game.click("ClaimBtn");
    // Offer 0 gives 1000 coins for 10 diamonds: 500 + 1000 = 1500 and 15 - 10 = 5. Settings and
    // record must agree at once, before the effect has played.
    EXPECT_EQ(settings.integer("Coin"), 1500);
    EXPECT_EQ(settings.integer("Diamond"), 5);
    EXPECT_EQ(record().CoinsCounter, 1500);
    EXPECT_EQ(record().DimondCounter, 5);
    game.advance(2);
    EXPECT_FALSE(game.shown("Confarm_Popup"));
    EXPECT_EQ(game.text("Coins_txt"), "1500");
    EXPECT_EQ(game.text("Dimond_txt"), "5");
    // Pending requests are let out first, so the count of 0 also covers one that was still
    // waiting.
    sendOut();
    EXPECT_EQ(sent("reqCoinPurchase"), 0);
}

}  // namespace
}  // namespace kw::test
