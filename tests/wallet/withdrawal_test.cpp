// The cash-withdrawal form: its warnings, the request to the server and the two result
// panels.
#include <gtest/gtest.h>

#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/wallet/wallet_fixture.hpp"

namespace kw::test {
namespace {

using nlohmann::json;

// Fills the withdrawal form as a player would and checks which submissions reach the server and
// what each outcome leaves on screen. openForm() goes through the profile to the form, and fill()
// types the four entries in the order of kFields. A submission with an empty field ends in
// warnings; a full one sends one request and blocks the button until the server answers. Success
// closes the form, while a refusal or a missing network leaves it open to be submitted again.
class Withdrawal : public WalletFixture {
  protected:
    // The order matters: it matches the values given to fill() and the numbers of the warnings.
    static constexpr std::array<const char*, 4> kFields = {"UserName", "User_Number", "User_Mail",
                                                           "User_Adress"};
    void openForm() {
        open();
        game.click("Profile_btn");
        game.click("Profile_Withdraw_btn");
        ASSERT_TRUE(game.shown("Giftinfo_Panel"));
    }
    void fill(const std::array<std::string, 4>& values) {
        for (std::size_t i = 0; i < kFields.size(); ++i) {
            // Typing replaces the earlier entry, and an empty text clears it; the warning cases
            // rely on this when they reuse one form.
            game.typeText(kFields[i], values[i]);
            game.endEdit(kFields[i]);
        }
    }
    // Fields count from 1 here, so kFields[0], the name, has warning 1.
    bool warned(int field) { return game.shown("Warrinig_" + std::to_string(field)); }
};

TEST_F(Withdrawal, EachWarningShowsWhileItsFieldIsEmpty) {
    struct Case {
        std::array<std::string, 4> values;
        std::array<bool, 4> warnings;
    };
    const Case cases[] = {
        {{"", "", "", ""}, {true, true, true, true}},
        {{"Asha", "98765", "", "Pune"}, {false, false, true, false}},
        {{"", "98765", "a@b.in", "Pune"}, {true, false, false, false}},
        {{"Asha", "", "a@b.in", ""}, {false, true, false, true}},
        {{" ", " ", " ", ""}, {false, false, false, true}},  // blanks count as content
    };
    // The form is opened once for all cases, so a submission must also take back old warnings: the
    // first field's goes on, off, on, then off.
    openForm();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.values[0] + "|" + c.values[1] + "|" + c.values[2] + "|" + c.values[3]);
        fill(c.values);
        game.click("Gift_Submit_btn");
        for (int i = 0; i < 4; ++i) EXPECT_EQ(warned(i + 1), c.warnings[i]) << "field " << i + 1;
    }
    // Asked after the loop, so the 0 covers all five incomplete submissions.
    sendOut();
    EXPECT_EQ(sent("reqCashWithdrawal"), 0);
}

TEST_F(Withdrawal, AFilledFormGoesToTheServerOnceAndItsAnswerDecides) {
    openForm();
    fill({"Asha Rao", "+91 98765 43210", "asha@example.in", "12 MG Road, Pune"});
    EXPECT_TRUE(tap("Gift_Submit_btn"));
    EXPECT_TRUE(game.shown("Loding_Panel"));
    EXPECT_FALSE(tap("Gift_Submit_btn"));  // waits for the answer
    sendOut();
    ASSERT_EQ(sent("reqCashWithdrawal"), 1);
    EXPECT_EQ(payload("reqCashWithdrawal"), (json{{"userid", "user-1"},
                                                  {"name", "Asha Rao"},
                                                  {"number", "+91 98765 43210"},
                                                  {"mail", "asha@example.in"},
                                                  {"address", "12 MG Road, Pune"}}));

    // Refused (the day's requests are used up): the failure panel; the form keeps its entries.
    answer("resRefused", {{"status", false},
                          {"event", "reqCashWithdrawal"},
                          {"reason", "withdrawal_limit"},
                          {"msg", "at most 3 withdrawal requests a day"}});
    EXPECT_TRUE(game.shown("FailedTransuction_Panel"));
    EXPECT_TRUE(game.shown("Giftinfo_Panel"));
    EXPECT_EQ(game.text("User_Mail"), "asha@example.in");
    EXPECT_FALSE(game.shown("Loding_Panel"));
    game.click("GiftFailed_Close_btn");

    // Nothing is typed again: the kept entries are enough for a second request, and the button
    // works after the refusal.
    game.click("Gift_Submit_btn");
    sendOut();
    EXPECT_EQ(sent("reqCashWithdrawal"), 2);
    answer("resCashWithdrawal", {{"status", true}, {"msg", "ok"}});
    EXPECT_TRUE(game.shown("SuccefullyComplete_Panel"));
    // Unlike the refusal above, success closes the form.
    EXPECT_FALSE(game.shown("Giftinfo_Panel"));
    EXPECT_TRUE(game.logged("success"));
    EXPECT_EQ(record().CoinsCounter, 0);  // the form changes no wallet
}

TEST_F(Withdrawal, EntriesAreCutToTheirLimitsAndNoNetworkLeavesTheFormReady) {
    openForm();
    // 40 Devanagari letters of 3 bytes: 120 bytes, cut at a letter's end within 100.
    std::string name;
    for (int i = 0; i < 40; ++i) name += "अ";
    game.typeText("UserName", name);
    // 100 / 3 gives 33 whole letters, or 99 bytes; a hundredth byte would split a letter.
    EXPECT_EQ(game.text("UserName").size(), 99u);
    game.typeText("User_Number", std::string(60, '9'));
    // The number has its own, shorter limit: 32 of the 60 digits stay.
    EXPECT_EQ(game.text("User_Number").size(), 32u);

    fill({"Asha", "98765", "asha@example.in", "Pune"});
    game.platform().device.setReachable(false);
    // Without a network the attempt must not leave the button waiting for an answer that cannot
    // come; the tap below proves it still works.
    game.click("Gift_Submit_btn");
    EXPECT_TRUE(game.shown("NoInternetPanel"));
    game.platform().device.setReachable(true);
    EXPECT_TRUE(tap("Gift_Submit_btn"));
    sendOut();
    // Just the second attempt is sent: the one made without a network was not kept for later.
    EXPECT_EQ(sent("reqCashWithdrawal"), 1);
}

}  // namespace
}  // namespace kw::test
