// The daily modes' rules on the store, on SQLite (a real file) and on PostgreSQL (the test
// cluster), on virtual time: the rounds of a period and their payout, the daily reward calendar
// and its claim, the spin wheel's rest and the reward video's daily limit. Every payout must
// leave the ledger whole.
#include "server/src/accounts.hpp"
#include "server/src/climb/climb_coin_rules.hpp"
#include "server/src/daily/daily_payouts.hpp"
#include "server/src/daily/daily_rules.hpp"
#include "server/src/daily/daily_service.hpp"
#include "server/src/random_id.hpp"
#include "server/src/store/pg_store.hpp"
#include "server/src/store/schema.hpp"
#include "server/src/store/sqlite_store.hpp"
#include "server/src/wallet.hpp"
#include "tests/server/support/pg_schema.hpp"
#include "tests/server/support/postgres.hpp"
#include "tests/server/support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <thread>

using namespace kw::server;
using namespace std::chrono;

namespace {

constexpr std::int64_t kDay = 86400;
// Day 20000 of the Unix epoch (4 October 2024), 10:00 UTC.
const sys_seconds kMorning{seconds{20000 * kDay + 10 * 3600}};

// Seven English rounds of 20 questions with ids unique across the pool; the first three also
// in Hindi (the same ids), the others English only.
Catalogue dailyCatalogue() {
    Catalogue c;
    for (int r = 1; r <= 7; ++r) {
        for (const std::string language : {"english", "hindi"}) {
            if (language == "hindi" && r > 3) continue;
            DailyRound round;
            round.id = "daily-00" + std::to_string(r);
            for (int q = 0; q < kDailyRoundQuestions; ++q) {
                Question question;
                question.id = round.id + "-" + std::to_string(q);
                question.type = "text";
                question.que = (language == "hindi" ? "प्रश्न " : "Question ") + question.id;
                for (int o = 0; o < 4; ++o) question.options[o] = "o" + std::to_string(o);
                question.ans = "o0";
                round.questions.push_back(question);
            }
            c.dailyRounds[language].push_back(round);
        }
    }
    return c;
}

DailySettings settings() {
    DailySettings s;
    s.period = seconds(kDay);
    s.calendarAmounts = {50, 100, 150, 200, 250, 300, 500};
    s.questionSeconds = 30;
    return s;
}

// The payout rules of the shipped keyword list at `now`.
DailyPayoutRules payoutRules(sys_seconds now) {
    DailyPayoutRules r;
    r.now = now;
    r.day = serverDay(settings(), now);
    r.roundQueCoins = 10;
    r.videoRewardCoins = 200;
    r.spinAmounts =
        winnableAmounts({10, 54, 68, 52, 15, 36, 59, 54, 78, 95, 85, 12, 56, 200, 95}, {0, 4, 11});
    r.calendarAmounts = settings().calendarAmounts;
    r.videoRewardsPerDay = 3;
    return r;
}

class DailyTest : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        if (GetParam() == "sqlite") {
            store_ = std::make_unique<db::SqliteStore>((dir_.path() / "kw.db").string(), 4, 10000);
        } else {
            KW_REQUIRE_POSTGRES(cluster);
            pg_ = std::make_unique<kwtest::PgSchema>(cluster);
            store_ = pg_->store(4);
        }
        db::migrate(*store_);
        account_ = store_->transact([&](db::Tx& tx) {
            NewAccount fields;
            fields.loginType = "guest";
            fields.externalId = randomId128();
            fields.name = "Asha";
            return Accounts::create(tx, fields).id;
        });
    }

    void TearDown() override {
        store_.reset();
        pg_.reset();
    }

    Outcome<DailyRoundOpening> open(sys_seconds now, const std::string& language = "english") {
        return openDailyRound(*store_, catalogue_, settings(), account_, language, now);
    }

    // A "reqCoinUpdate" of the daily modes at `now`: the refusal's reason, or "" and the coins.
    std::string claim(const std::string& reason, std::int64_t coin, sys_seconds now,
                      std::int64_t diamond = 0) {
        const DailyPayoutRules rules = payoutRules(now);
        const CoinDecision d = store_->transact([&](db::Tx& tx) {
            CoinRuleContext ctx{tx, catalogue_, account_, std::nullopt, {}, &rules};
            return applyCoinClaim(ctx, {reason, coin, diamond, 0});
        });
        if (d.refusal) return d.refusal->reason;
        coins_ = d.value.coin;
        return "";
    }

    std::vector<std::string> ledgerIds() {
        std::vector<std::string> ids;
        store_->transact([&](db::Tx& tx) {
            for (const auto& row : Wallet::ledger(tx, account_)) ids.push_back(row.requestId);
            EXPECT_EQ(Wallet::audit(tx, account_), "");
        });
        return ids;
    }

    kwtest::TempDir dir_;
    std::unique_ptr<kwtest::PgSchema> pg_;
    std::unique_ptr<db::Store> store_;
    Catalogue catalogue_ = dailyCatalogue();
    std::string account_;
    std::int64_t coins_ = 0;
};

TEST_P(DailyTest, FiveRoundsAPeriodWithoutARepeatThenTheNextPeriodsTimes) {
    std::set<std::string> rounds, questions;
    for (int n = 1; n <= 5; ++n) {
        const auto o = open(kMorning + minutes(n));
        ASSERT_FALSE(o.refusal);
        ASSERT_TRUE(o.value.opened);
        EXPECT_EQ(o.value.status.roundsPlayed, n);
        EXPECT_EQ(o.value.content->questions.size(), 20u);
        rounds.insert(o.value.round.contentRound);
        for (const auto& q : o.value.content->questions) questions.insert(q.id);
    }
    EXPECT_EQ(rounds.size(), 5u);
    EXPECT_EQ(questions.size(), 100u);

    const auto closed = open(kMorning + hours(1));
    EXPECT_FALSE(closed.value.opened);
    EXPECT_FALSE(closed.value.status.open);
    EXPECT_EQ(closed.value.status.roundsPlayed, 5);
    EXPECT_EQ(usDateText(closed.value.status.nextPeriod), "10/5/2024 12:00:00 AM");

    // The next period opens its first round again, with other rounds of the pool.
    const auto next = open(sys_seconds{seconds{20001 * kDay}});
    ASSERT_TRUE(next.value.opened);
    EXPECT_EQ(next.value.status.roundsPlayed, 1);
    EXPECT_EQ(rounds.count(next.value.round.contentRound), 0u);
}

TEST_P(DailyTest, HindiWhereTheRoundHasItEnglishWhereItHasNot) {
    // Period 20000 serves the pool's rounds from 20000 × 5 mod 7 = 5 on: daily-006 and
    // daily-007 are English only, daily-001 to daily-003 have Hindi.
    std::vector<std::string> served;
    for (int n = 1; n <= 5; ++n) {
        const auto o = open(kMorning + minutes(n), "hindi");
        ASSERT_TRUE(o.value.opened);
        served.push_back(o.value.round.contentRound + " " + o.value.round.language);
        EXPECT_EQ(o.value.content->questions[0].que.rfind("प्रश्न", 0) == 0,
                  o.value.round.language == "hindi");
    }
    EXPECT_EQ(served,
              (std::vector<std::string>{"daily-006 english", "daily-007 english", "daily-001 hindi",
                                        "daily-002 hindi", "daily-003 hindi"}));
}

TEST_P(DailyTest, ARoundPaysOnceWithinItsTimeUpToEveryQuestionRightDoubled) {
    EXPECT_EQ(claim("RoundManager", 70, kMorning), "no_round");
    ASSERT_TRUE(open(kMorning).value.opened);
    const auto later = kMorning + minutes(5);
    EXPECT_EQ(claim("RoundManager", 401, later), "over_round");  // 20 × 10 × 2 = 400
    EXPECT_EQ(claim("RoundManager", 75, later), "amount_mismatch");
    EXPECT_EQ(claim("RoundManager", 70, later, 1), "amount_mismatch");  // no diamonds
    EXPECT_EQ(claim("RoundManager", 140, later), "");
    EXPECT_EQ(coins_, 140);
    EXPECT_EQ(claim("RoundManager", 140, later), "already_paid");

    // 20 questions of 30 seconds, 5 seconds between them, and a quarter of an hour to claim.
    const auto second = open(kMorning + hours(1));
    ASSERT_TRUE(second.value.opened);
    EXPECT_EQ(second.value.round.closesAt - second.value.round.openedAt, 20 * 35 + 900);
    EXPECT_EQ(claim("RoundManager", 400, kMorning + hours(1) + seconds(1601)), "round_over");
    // A round with no right answer claims 0, which ends its payout.
    ASSERT_TRUE(open(kMorning + hours(2)).value.opened);
    EXPECT_EQ(claim("RoundManager", 0, kMorning + hours(2) + minutes(3)), "");
    EXPECT_EQ(claim("RoundManager", 400, kMorning + hours(2) + minutes(4)), "already_paid");
    EXPECT_EQ(coins_, 140);
    const auto ids = ledgerIds();
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids[0], "daily/1/RoundManager");
}

TEST_P(DailyTest, TheCalendarHasOnePendingDayEachServerDayPaidOnceOrTwice) {
    auto pendingOf = [](const std::vector<CalendarDay>& days) {
        std::string marks;
        for (const auto& d : days) marks += d.isPending ? 'P' : d.isLock ? 'L' : 'C';
        return marks;
    };
    const auto first = dailyCalendar(*store_, settings(), account_, kMorning);
    EXPECT_EQ(pendingOf(first.value), "PLLLLLL");
    EXPECT_EQ(first.value[0].coin, 50);
    EXPECT_EQ(claim("Daily Reward", 50, kMorning), "");  // the doubled path claims by paying
    EXPECT_EQ(claim("Daily Reward", 50, kMorning), "already_paid");
    EXPECT_EQ(claimDailyReward(*store_, settings(), account_, kMorning).refusal->reason,
              "not_pending");
    EXPECT_EQ(pendingOf(dailyCalendar(*store_, settings(), account_, kMorning).value), "CLLLLLL");

    // Day 2: the claim first, then its payout of the day's coins or twice them, nothing else.
    const auto tomorrow = kMorning + hours(24);
    EXPECT_EQ(pendingOf(dailyCalendar(*store_, settings(), account_, tomorrow).value), "CPLLLLL");
    const auto claimed = claimDailyReward(*store_, settings(), account_, tomorrow);
    ASSERT_FALSE(claimed.refusal);
    EXPECT_EQ(pendingOf(claimed.value), "CCLLLLL");
    EXPECT_EQ(claim("Daily Reward", 150, tomorrow), "amount_mismatch");
    EXPECT_EQ(claim("Daily Reward", 0, tomorrow), "amount_mismatch");
    EXPECT_EQ(claim("Daily Reward", 200, tomorrow), "");
    EXPECT_EQ(coins_, 250);

    // A skipped day does not skip the calendar: day 3 is pending two days later.
    const auto later = tomorrow + hours(48);
    EXPECT_EQ(pendingOf(dailyCalendar(*store_, settings(), account_, later).value), "CCPLLLL");
    EXPECT_EQ(ledgerIds(), (std::vector<std::string>{"dailyreward/20000", "dailyreward/20001"}));
}

TEST_P(DailyTest, TheCalendarStartsOverAfterItsSeventhDay) {
    for (int d = 0; d < 7; ++d) {
        const auto day = kMorning + hours(24 * d);
        ASSERT_FALSE(claimDailyReward(*store_, settings(), account_, day).refusal);
        EXPECT_EQ(claim("Daily Reward", settings().calendarAmounts[d], day), "") << d;
    }
    const auto days = dailyCalendar(*store_, settings(), account_, kMorning + hours(24 * 7));
    EXPECT_TRUE(days.value[0].isPending);
    EXPECT_TRUE(days.value[6].isLock);
    EXPECT_EQ(coins_, 50 + 100 + 150 + 200 + 250 + 300 + 500);
}

TEST_P(DailyTest, TwoConnectionsClaimingOneDayAtOnceClaimAndArePaidOnce) {
    std::atomic<int> claims = 0, payouts = 0;
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&] {
            if (!claimDailyReward(*store_, settings(), account_, kMorning).refusal) ++claims;
            const DailyPayoutRules rules = payoutRules(kMorning);
            const CoinDecision d = store_->transact([&](db::Tx& tx) {
                CoinRuleContext ctx{tx, catalogue_, account_, std::nullopt, {}, &rules};
                return applyCoinClaim(ctx, {"Daily Reward", 100, 0, 0});
            });
            if (!d.refusal) ++payouts;
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(payouts, 1);
    EXPECT_EQ(ledgerIds(), (std::vector<std::string>{"dailyreward/20000"}));
}

TEST_P(DailyTest, TheWheelPaysOnlyWinnableAmountsAndRestsBetweenPayouts) {
    struct Case {
        std::int64_t coin;
        seconds after;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {200, seconds(0), "not_winnable"},  // a segment that cannot be won
        {54, seconds(0), "not_winnable"},
        {15, seconds(0), ""},
        {15, seconds(1), "spin_resting"},  // a resend, or a spin before the rest ends
        {12, minutes(59) + seconds(59), "spin_resting"},
        {12, minutes(60), ""},  // three hours less four videos of 30 minutes
        {10, minutes(180), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(claim("spin", c.coin, kMorning + c.after), c.reason) << c.coin << " " << c.after;
    EXPECT_EQ(coins_, 37);
    EXPECT_EQ(ledgerIds(), (std::vector<std::string>{"spin/1", "spin/2", "spin/3"}));
}

TEST_P(DailyTest, RewardVideosPayTheirKeywordUpToTheDailyLimit) {
    EXPECT_EQ(claim("Videoads", 1000, kMorning), "amount_mismatch");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(claim("Videoads", 200, kMorning + minutes(i)), "");
    EXPECT_EQ(claim("Videoads", 200, kMorning + minutes(5)), "video_limit");
    EXPECT_EQ(claim("Videoads", 200, kMorning + hours(24)), "");
    EXPECT_EQ(coins_, 800);
    EXPECT_EQ(ledgerIds(), (std::vector<std::string>{"video/20000/1", "video/20000/2",
                                                     "video/20000/3", "video/20001/1"}));
}

INSTANTIATE_TEST_SUITE_P(Backends, DailyTest, ::testing::Values("sqlite", "postgres"),
                         [](const auto& info) { return info.param; });

TEST(DailyRules, AmountListsReadAsTheGameReadsThem) {
    EXPECT_EQ(parseAmountList("10, 54 ,68"), (std::vector<std::int64_t>{10, 54, 68}));
    for (const std::string bad : {"", "10,,12", "10,x", "-5", "10,"})
        EXPECT_FALSE(parseAmountList(bad)) << bad;
    EXPECT_EQ(winnableAmounts({10, 54, 68}, {0, 2, 7, -1}), (std::set<std::int64_t>{10, 68}));
}

}  // namespace
