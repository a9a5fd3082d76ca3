// The parts of the account messages that need no server: picture addresses without tokens,
// the daily-round period, the date form the game reads, and the development identity
// provider's tokens.
#include "server/src/account/picture_url.hpp"
#include "server/src/daily/daily_period.hpp"
#include "server/src/idp/dev_identity_provider.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace kw::server;
using namespace std::chrono;

TEST(PictureUrl, KeepsTheAddressWithoutItsToken) {
    struct Case {
        std::string in, secret, out;
    } cases[] = {
        {"https://graph.example/123/picture?access_token=SECRET", "SECRET",
         "https://graph.example/123/picture"},
        {"http://h/p?type=square&access_token=SECRET&width=128", "SECRET",
         "http://h/p?type=square&width=128"},
        {"http://h/p?ACCESS_TOKEN=SECRET", "SECRET", "http://h/p"},
        {"http://h/p?access%5Ftoken=SECRET", "SECRET", "http://h/p"},
        {"http://h/p?access_token=A&access_token=B", "", "http://h/p"},
        {"http://h/p?access_token=SECRET#frag", "SECRET", "http://h/p"},
        {"HTTPS://h/p.png", "", "HTTPS://h/p.png"},
        // The token elsewhere in the address: nothing is kept.
        {"http://h/SECRET/picture?access_token=SECRET", "SECRET", ""},
        {"http://h/p?x=%zz&access_token=SECRET", "SECRET", "http://h/p?x=%zz"},
        {"javascript:alert(1)", "", ""},
        {"file:///etc/passwd", "", ""},
        {"http://h/a b", "", ""},
        {"http://h/\"onload", "", ""},
        {"", "", ""},
        {"http://h/" + std::string(1100, 'a'), "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(storablePictureUrl(c.in, c.secret), c.out) << c.in;
}

TEST(PictureUrl, ReadsTheTokenAndQueryValues) {
    EXPECT_EQ(accessTokenOf("http://h/1/picture?access_token=abc%2Bd"), "abc+d");
    EXPECT_EQ(accessTokenOf("http://h/1/picture?type=square"), "");
    EXPECT_EQ(accessTokenOf("http://h/1/picture"), "");
    EXPECT_EQ(queryValue("a=1&name=Asha+K&b", "name"), "Asha K");
    EXPECT_EQ(queryValue("a=1&b", "b"), "");
    EXPECT_FALSE(queryValue("a=1", "name"));
    EXPECT_FALSE(queryValue("name=%zz", "name"));
}

TEST(DailyPeriod, CountsRoundsPerPeriodAndNamesTheNextOne) {
    const DailyPeriod day(hours(24));
    const sys_seconds noon = sys_days{2026y / 12 / 23} + hours(12);
    const std::int64_t today = day.periodOf(noon);
    struct Case {
        std::int64_t storedPeriod, storedRounds;
        int played;
        bool open;
    } cases[] = {
        {today, 0, 0, true},  {today, 4, 4, true},     {today, 5, 5, false},
        {today, 9, 5, false}, {today - 1, 5, 0, true}, {today + 1, 5, 0, true},
        {today, -3, 0, true},
    };
    for (const auto& c : cases) {
        const DailyStatus s = day.status(noon, c.storedPeriod, c.storedRounds);
        EXPECT_EQ(s.roundsPlayed, c.played) << c.storedPeriod << "/" << c.storedRounds;
        EXPECT_EQ(s.open, c.open) << c.storedPeriod << "/" << c.storedRounds;
        EXPECT_EQ(s.nextPeriod, sys_days{2026y / 12 / 24});
    }
    // A shorter period, and the instant a period starts belongs to it.
    const DailyPeriod quarter(hours(6));
    const sys_seconds six = sys_days{2026y / 12 / 23} + hours(6);
    EXPECT_EQ(quarter.status(six, 0, 0).nextPeriod, six + hours(6));
    EXPECT_EQ(quarter.periodOf(six), quarter.periodOf(six + hours(6) - seconds(1)));
    EXPECT_EQ(DailyPeriod(hours(24)).periodOf(sys_seconds{seconds(-1)}), -1);
}

TEST(DailyPeriod, DatesAreWrittenMonthFirstOnATwelveHourClock) {
    const sys_days d = 2026y / 3 / 5;
    EXPECT_EQ(usDateText(d), "3/5/2026 12:00:00 AM");
    EXPECT_EQ(usDateText(d + hours(9) + minutes(7) + seconds(3)), "3/5/2026 9:07:03 AM");
    EXPECT_EQ(usDateText(d + hours(12)), "3/5/2026 12:00:00 PM");
    EXPECT_EQ(usDateText(sys_days{2026y / 12 / 31} + hours(23) + minutes(59) + seconds(59)),
              "12/31/2026 11:59:59 PM");
}

TEST(DevIdentityProvider, TokensProveTheNameTheyWereIssuedFor) {
    DevIdentityProvider idp;
    const IssuedToken asha = idp.signIn("Asha");
    const IssuedToken again = idp.signIn("Asha");
    const IssuedToken ravi = idp.signIn("रवि");
    EXPECT_EQ(asha.userId, again.userId) << "one name, one identity";
    EXPECT_NE(asha.token, again.token);
    EXPECT_NE(asha.userId, ravi.userId);
    EXPECT_EQ(asha.userId, DevIdentityProvider::userIdOf("Asha"));

    ASSERT_TRUE(idp.verify(asha.token));
    EXPECT_EQ(idp.verify(asha.token)->userId, asha.userId);
    EXPECT_EQ(idp.verify(ravi.token)->name, "रवि");
    EXPECT_TRUE(idp.verify(again.token));
    for (const std::string& forged :
         {std::string(), asha.token + "x", asha.token.substr(0, asha.token.size() - 1),
          std::string("devtok.") + std::string(64, '0'), std::string(5000, 'a')})
        EXPECT_FALSE(idp.verify(forged)) << forged.substr(0, 80);
    EXPECT_EQ(idp.identities().size(), 2u);

    for (const std::string& bad : {std::string(), std::string(65, 'n'), std::string("a\nb"),
                                   std::string("\xff\xfe"), std::string("\xe0\xa4")})
        EXPECT_THROW(idp.signIn(bad), std::invalid_argument) << bad;
}

TEST(DevIdentityProvider, TheOldestTokensGiveWayAtCapacity) {
    DevIdentityProvider idp(2);
    const auto first = idp.signIn("one");
    const auto second = idp.signIn("two");
    const auto third = idp.signIn("three");
    EXPECT_FALSE(idp.verify(first.token));
    EXPECT_TRUE(idp.verify(second.token));
    EXPECT_TRUE(idp.verify(third.token));
}
