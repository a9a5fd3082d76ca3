// The store suite, run on SQLite (a real file) and on PostgreSQL (the test cluster).
#include "server/src/accounts.hpp"
#include "server/src/random_id.hpp"
#include "server/src/store/pg_store.hpp"
#include "server/src/store/schema.hpp"
#include "server/src/store/sqlite_store.hpp"
#include "server/src/wallet.hpp"
#include "tests/server/support/pg_schema.hpp"
#include "tests/server/support/postgres.hpp"
#include "tests/server/support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <regex>
#include <set>
#include <thread>

using namespace kw::server;

namespace {

class StoreTest : public ::testing::TestWithParam<std::string> {
  protected:
    void SetUp() override {
        if (GetParam() == "sqlite") {
            store_ = std::make_unique<db::SqliteStore>((dir_.path() / "kw.db").string(), 6, 10000);
        } else {
            KW_REQUIRE_POSTGRES(cluster);
            pg_ = std::make_unique<kwtest::PgSchema>(cluster);
            store_ = pg_->store(6);
        }
        db::migrate(*store_);
    }

    void TearDown() override {
        store_.reset();
        pg_.reset();
    }

    Account newAccount(const std::string& external = "") {
        return store_->transact([&](db::Tx& tx) {
            NewAccount fields;
            fields.loginType = "guest";
            fields.externalId = external.empty() ? randomId128() : external;
            fields.name = "Asha";
            return Accounts::create(tx, fields);
        });
    }

    WalletResult apply(const std::string& account, std::int64_t coin, std::int64_t diamond,
                       const std::string& requestId, const std::string& reason = "QuizWin") {
        return store_->transact([&](db::Tx& tx) {
            return Wallet::apply(tx, {account, reason, coin, diamond, requestId});
        });
    }

    std::string audit(const std::string& account) {
        return store_->transact([&](db::Tx& tx) { return Wallet::audit(tx, account); });
    }

    kwtest::TempDir dir_;
    std::unique_ptr<kwtest::PgSchema> pg_;
    std::unique_ptr<db::Store> store_;
};

TEST_P(StoreTest, MigrationRecordsItsVersionAndRunsOnce) {
    const int newest = db::migrations().back().version;
    EXPECT_EQ(db::schemaVersion(*store_), newest);
    EXPECT_EQ(db::migrate(*store_), newest);  // a second start changes nothing
    const auto rows = store_->transact([](db::Tx& tx) {
        return tx.exec("SELECT COUNT(*) FROM schema_version").rows[0].integer(0);
    });
    EXPECT_EQ(rows, static_cast<std::int64_t>(db::migrations().size()));
}

TEST_P(StoreTest, AccountsHaveRandomIdsAndOneAccountPerLogin) {
    const Account a = newAccount("device-1");
    const Account b = newAccount("device-2");
    EXPECT_TRUE(std::regex_match(a.id, std::regex("[0-9a-f]{32}")));
    EXPECT_NE(a.id, b.id);
    EXPECT_NE(a.referCode, b.referCode);

    bool created = true;
    const Account again = store_->transact([&](db::Tx& tx) {
        NewAccount fields;
        fields.loginType = "guest";
        fields.externalId = "device-1";
        return Accounts::findOrCreate(tx, fields, &created);
    });
    EXPECT_FALSE(created);
    EXPECT_EQ(again.id, a.id);
    EXPECT_EQ(again.name, "Asha");

    // The same login twice is refused by the store itself.
    EXPECT_THROW(newAccount("device-1"), db::DbError);
}

TEST_P(StoreTest, WalletChangesAppendLedgerRowsThatMatchTheBalances) {
    const Account a = newAccount();
    struct Step {
        std::int64_t coin, diamond;
        WalletResult::Outcome outcome;
        Balances after;
    };
    const Step steps[] = {
        {500, 3, WalletResult::Outcome::applied, {500, 3}},
        {-120, 0, WalletResult::Outcome::applied, {380, 3}},
        {-381, 0, WalletResult::Outcome::insufficient, {380, 3}},  // would go below zero
        {0, -4, WalletResult::Outcome::insufficient, {380, 3}},
        {1000, -3, WalletResult::Outcome::applied, {1380, 0}},
    };
    int n = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE("step " + std::to_string(n));
        const auto result = apply(a.id, step.coin, step.diamond, "r" + std::to_string(n++));
        EXPECT_EQ(result.outcome, step.outcome);
        EXPECT_EQ(result.balances, step.after);
    }
    const auto ledger = store_->transact([&](db::Tx& tx) { return Wallet::ledger(tx, a.id); });
    ASSERT_EQ(ledger.size(), 3u);  // refused changes leave no row
    EXPECT_EQ(ledger[1].coinBefore, 500);
    EXPECT_EQ(ledger[1].coinAfter, 380);
    EXPECT_EQ(ledger[1].reason, "QuizWin");
    EXPECT_EQ(audit(a.id), "");
    EXPECT_EQ(apply("no-such-account", 1, 0, "x").outcome, WalletResult::Outcome::noAccount);
}

TEST_P(StoreTest, RetriedRequestIsAppliedOnce) {
    const Account a = newAccount();
    const Account b = newAccount();
    EXPECT_EQ(apply(a.id, 200, 1, "req-1").outcome, WalletResult::Outcome::applied);
    const auto repeat = apply(a.id, 200, 1, "req-1");
    EXPECT_EQ(repeat.outcome, WalletResult::Outcome::duplicate);
    EXPECT_EQ(repeat.balances, (Balances{200, 1}));
    // Request ids belong to one account: another account may use the same text.
    EXPECT_EQ(apply(b.id, 50, 0, "req-1").outcome, WalletResult::Outcome::applied);
    EXPECT_EQ(audit(a.id), "");
    EXPECT_EQ(audit(b.id), "");
}

TEST_P(StoreTest, FailedTransactionLeavesNoHalfAppliedChange) {
    const Account a = newAccount();
    apply(a.id, 100, 0, "first");
    EXPECT_THROW(store_->transact([&](db::Tx& tx) {
        Wallet::apply(tx, {a.id, "spin", 50, 0, "second"});
        throw std::runtime_error("handler failed after the change");
    }),
                 std::runtime_error);
    const auto balances = store_->transact([&](db::Tx& tx) {
        auto account = Accounts::byId(tx, a.id);
        return Balances{account->coin, account->diamond};
    });
    EXPECT_EQ(balances, (Balances{100, 0}));
    EXPECT_EQ(audit(a.id), "");
    // The rolled back request id is free: its retry applies.
    EXPECT_EQ(apply(a.id, 50, 0, "second").outcome, WalletResult::Outcome::applied);
}

TEST_P(StoreTest, ConcurrentChangesOfOneAccountAllCountAndRepeatsCountOnce) {
    const Account a = newAccount();
    apply(a.id, 10000, 0, "seed");
    constexpr int kThreads = 4, kChanges = 40;
    std::vector<std::thread> threads;
    std::atomic<int> applied{0}, errors{0};
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kChanges; ++i) {
                try {
                    // Every thread sends the same request ids: each must apply exactly once.
                    const auto r = apply(a.id, (i % 2 == 0) ? 7 : -3, 1, "c" + std::to_string(i));
                    if (r.outcome == WalletResult::Outcome::applied) ++applied;
                    // And one change of its own.
                    if (i == t) apply(a.id, 1, 0, "own" + std::to_string(t));
                } catch (const std::exception& e) {
                    ++errors;
                    ADD_FAILURE() << e.what();
                }
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(errors.load(), 0);
    EXPECT_EQ(applied.load(), kChanges);
    const auto account = store_->transact([&](db::Tx& tx) { return *Accounts::byId(tx, a.id); });
    EXPECT_EQ(account.coin, 10000 + (kChanges / 2) * 7 - (kChanges / 2) * 3 + kThreads);
    EXPECT_EQ(account.diamond, kChanges);
    EXPECT_EQ(audit(a.id), "");
}

TEST_P(StoreTest, SchemaRefusesRowsThatBreakTheLedger) {
    // The database itself holds the line should the code ever slip.
    const Account a = newAccount();
    const std::string insert =
        "INSERT INTO wallet_ledger (account_id, request_id, reason, coin_delta, diamond_delta, "
        "coin_before, coin_after, diamond_before, diamond_after, created_at) "
        "VALUES ($1, $2, 'x', $3, 0, $4, $5, 0, 0, 'now')";
    struct Case {
        const char* name;
        std::string sql;
        std::vector<db::Value> params;
    };
    const std::vector<Case> cases = {
        {"row of an account that does not exist",
         insert,
         {std::string("nobody"), std::string("r1"), std::int64_t{5}, std::int64_t{0},
          std::int64_t{5}}},
        {"after is not before plus the change",
         insert,
         {a.id, std::string("r2"), std::int64_t{5}, std::int64_t{0}, std::int64_t{6}}},
        {"negative balance", "UPDATE accounts SET coin = -1 WHERE id = $1", {a.id}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(store_->transact([&](db::Tx& tx) { tx.exec(c.sql, c.params); }), db::DbError);
    }
    EXPECT_EQ(audit(a.id), "");
}

TEST_P(StoreTest, TextsRoundTripUnchanged) {
    // Names are stored through parameters only: quotes and Devanagari come back as sent.
    const std::string name = "O'Brien \"x\"; DROP TABLE accounts; -- अनीता";
    const Account a = store_->transact([&](db::Tx& tx) {
        NewAccount fields;
        fields.loginType = "guest";
        fields.externalId = "d";
        fields.name = name;
        return Accounts::create(tx, fields);
    });
    const auto back = store_->transact([&](db::Tx& tx) { return Accounts::byId(tx, a.id); });
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->name, name);
}

// Tests of what only a database server does.
class PostgresStoreTest : public StoreTest {};

TEST_P(PostgresStoreTest, LostDatabaseConnectionsAreReplaced) {
    const Account a = newAccount();
    apply(a.id, 10, 0, "before");
    // The database ends every connection of this store (a restart or failover looks alike).
    const auto ended = pg_->admin().transact([&](db::Tx& tx) {
        return tx
            .exec(
                "SELECT COUNT(pg_terminate_backend(pid)) FROM pg_stat_activity "
                "WHERE application_name = $1",
                {pg_->name()})
            .rows[0]
            .integer(0);
    });
    EXPECT_GT(ended, 0);
    for (int i = 0; i < 8; ++i) {
        // Each pooled connection is found dead once, at BEGIN, and replaced.
        EXPECT_EQ(apply(a.id, 1, 0, "after" + std::to_string(i)).outcome,
                  WalletResult::Outcome::applied);
    }
    EXPECT_EQ(audit(a.id), "");
}

// The tables a migrated store holds, one line per column: its type as both dialects name it
// (SQLite's INTEGER, PostgreSQL's integer and bigint are "integer"), whether it may be null,
// its place in the primary key; then one line per index made by the schema itself.
std::vector<std::string> tablesOf(db::Store& store) {
    return store.transact(
        [](db::Tx& tx) {
            const bool sqlite = tx.dialect() == db::Dialect::sqlite;
            const db::Result columns = tx.exec(
                sqlite ? "SELECT m.name, p.name, lower(p.type), p.\"notnull\" OR p.pk > 0, p.pk "
                         "FROM sqlite_master m JOIN pragma_table_info(m.name) p "
                         "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite_%' "
                         "ORDER BY m.name, p.cid"
                       : "SELECT c.table_name, c.column_name, c.data_type, "
                         "c.is_nullable = 'NO', COALESCE(k.ordinal_position, 0) "
                         "FROM information_schema.columns c "
                         "LEFT JOIN information_schema.table_constraints t "
                         "ON t.table_schema = c.table_schema AND t.table_name = c.table_name "
                         "AND t.constraint_type = 'PRIMARY KEY' "
                         "LEFT JOIN information_schema.key_column_usage k "
                         "ON k.constraint_schema = t.constraint_schema "
                         "AND k.constraint_name = t.constraint_name "
                         "AND k.column_name = c.column_name "
                         "WHERE c.table_schema = current_schema() "
                         "ORDER BY c.table_name, c.ordinal_position");
            const db::Result indexes =
                tx.exec(sqlite ? "SELECT tbl_name, name FROM sqlite_master "
                                 "WHERE type = 'index' AND sql IS NOT NULL ORDER BY name"
                               : "SELECT tablename, indexname FROM pg_indexes i "
                                 "WHERE schemaname = current_schema() AND NOT EXISTS "
                                 "(SELECT 1 FROM pg_constraint c WHERE c.conname = i.indexname) "
                                 "ORDER BY indexname");
            std::vector<std::string> lines;
            for (const db::Row& r : columns.rows) {
                const std::string type = r.text(2) == "bigint" ? "integer" : r.text(2);
                const bool notNull = r.text(3) == "1" || r.text(3) == "t";
                lines.push_back(r.text(0) + "." + r.text(1) + " " + type +
                                (notNull ? " not null" : "") +
                                (r.integer(4) > 0 ? " key " + r.text(4) : ""));
            }
            for (const db::Row& r : indexes.rows)
                lines.push_back(r.text(0) + " index " + r.text(1));
            return lines;
        },
        db::TxMode::read);
}

TEST(Schema, BothStoresCreateTheSameTables) {
    KW_REQUIRE_POSTGRES(cluster);
    kwtest::TempDir dir;
    db::SqliteStore sqlite((dir.path() / "kw.db").string(), 1, 10000);
    kwtest::PgSchema schema(cluster);
    const auto postgres = schema.store(1);
    db::migrate(sqlite);
    db::migrate(*postgres);
    const auto tables = tablesOf(sqlite);
    EXPECT_EQ(tables, tablesOf(*postgres));
    for (const std::string line :
         {"accounts.coin integer not null", "accounts.id text not null key 1",
          "wallet_ledger.seq integer not null key 1", "climb_seen.question_id text not null key 3",
          "portal_visits.visits integer not null", "referrals index referrals_by_referrer"})
        EXPECT_NE(std::find(tables.begin(), tables.end(), line), tables.end()) << line;
}

TEST(Schema, PlaceholdersTakeEachDialectsWords) {
    const std::string sql = "seq {SERIAL_PRIMARY_KEY}, coin {BIGINT} NOT NULL";
    EXPECT_EQ(db::dialectSql(sql, db::Dialect::sqlite),
              "seq INTEGER PRIMARY KEY AUTOINCREMENT, coin INTEGER NOT NULL");
    EXPECT_EQ(db::dialectSql(sql, db::Dialect::postgres),
              "seq BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY, coin BIGINT NOT NULL");
    for (const char* bad : {"coin {BIG_INT}", "coin {BIGINT", "{}"})
        EXPECT_THROW(db::dialectSql(bad, db::Dialect::sqlite), std::logic_error) << bad;
}

INSTANTIATE_TEST_SUITE_P(Backends, StoreTest, ::testing::Values("sqlite", "postgres"),
                         [](const auto& info) { return info.param; });
INSTANTIATE_TEST_SUITE_P(Backends, PostgresStoreTest, ::testing::Values("postgres"),
                         [](const auto& info) { return info.param; });

}  // namespace
