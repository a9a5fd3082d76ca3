#include "server/src/store/schema.hpp"

#include "server/src/clock_text.hpp"

#include <stdexcept>

namespace kw::server::db {

const std::vector<Migration>& migrations() {
    static const std::vector<Migration> list = {
        {1, "accounts and wallet ledger",
         R"(
CREATE TABLE accounts (
    id TEXT PRIMARY KEY,
    login_type TEXT NOT NULL,
    external_id TEXT NOT NULL,
    name TEXT NOT NULL DEFAULT '',
    profile_pic TEXT NOT NULL DEFAULT '',
    ring_pic TEXT NOT NULL DEFAULT '',
    refer_code TEXT NOT NULL UNIQUE,
    language TEXT NOT NULL DEFAULT 'english',
    coin {BIGINT} NOT NULL DEFAULT 0 CHECK (coin >= 0),
    diamond {BIGINT} NOT NULL DEFAULT 0 CHECK (diamond >= 0),
    level INTEGER NOT NULL DEFAULT 1,
    exp {BIGINT} NOT NULL DEFAULT 0,
    created_at TEXT NOT NULL,
    UNIQUE (login_type, external_id)
);
CREATE TABLE wallet_ledger (
    seq {SERIAL_PRIMARY_KEY},
    account_id TEXT NOT NULL REFERENCES accounts(id),
    request_id TEXT NOT NULL,
    reason TEXT NOT NULL,
    coin_delta {BIGINT} NOT NULL,
    diamond_delta {BIGINT} NOT NULL,
    coin_before {BIGINT} NOT NULL,
    coin_after {BIGINT} NOT NULL,
    diamond_before {BIGINT} NOT NULL,
    diamond_after {BIGINT} NOT NULL,
    created_at TEXT NOT NULL,
    UNIQUE (account_id, request_id),
    CHECK (coin_after = coin_before + coin_delta),
    CHECK (diamond_after = diamond_before + diamond_delta)
);
)"},
        {2, "climbs, stage unlocks and seen questions",
         R"(
CREATE TABLE climbs (
    id TEXT PRIMARY KEY,
    account_id TEXT NOT NULL REFERENCES accounts(id),
    seq {BIGINT} NOT NULL,
    subcatid TEXT NOT NULL,
    language TEXT NOT NULL,
    entry_fee {BIGINT} NOT NULL CHECK (entry_fee >= 0),
    questions TEXT NOT NULL,
    paid INTEGER NOT NULL DEFAULT 0,
    won_coin {BIGINT} NOT NULL DEFAULT 0 CHECK (won_coin >= 0),
    won_diamond {BIGINT} NOT NULL DEFAULT 0 CHECK (won_diamond >= 0),
    won_exp {BIGINT} NOT NULL DEFAULT 0 CHECK (won_exp >= 0),
    doubled INTEGER NOT NULL DEFAULT 0,
    lifelines INTEGER NOT NULL DEFAULT 0,
    opened_at TEXT NOT NULL,
    UNIQUE (account_id, seq)
);
CREATE TABLE climb_seen (
    account_id TEXT NOT NULL REFERENCES accounts(id),
    subcatid TEXT NOT NULL,
    question_id TEXT NOT NULL,
    difficulty INTEGER NOT NULL,
    last_climb INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (account_id, subcatid, question_id)
);
CREATE TABLE stage_unlocks (
    account_id TEXT NOT NULL REFERENCES accounts(id),
    subcatid TEXT NOT NULL,
    price {BIGINT} NOT NULL CHECK (price >= 0),
    unlocked_at TEXT NOT NULL,
    PRIMARY KEY (account_id, subcatid)
);
)"},
        {3, "account profile, daily rounds, referrals, guest transfers, portal visits",
         R"(
ALTER TABLE accounts ADD COLUMN is_ads INTEGER NOT NULL DEFAULT 1;
ALTER TABLE accounts ADD COLUMN remove_ad INTEGER NOT NULL DEFAULT 0;
ALTER TABLE accounts ADD COLUMN daily_period {BIGINT} NOT NULL DEFAULT 0;
ALTER TABLE accounts ADD COLUMN daily_rounds INTEGER NOT NULL DEFAULT 0;
CREATE TABLE referrals (
    account_id TEXT PRIMARY KEY REFERENCES accounts(id),
    referrer_id TEXT NOT NULL REFERENCES accounts(id),
    code TEXT NOT NULL,
    rewarded INTEGER NOT NULL DEFAULT 0,
    created_at TEXT NOT NULL,
    CHECK (account_id <> referrer_id)
);
CREATE INDEX referrals_by_referrer ON referrals (referrer_id);
CREATE TABLE account_transfers (
    guest_id TEXT PRIMARY KEY REFERENCES accounts(id),
    account_id TEXT NOT NULL REFERENCES accounts(id),
    merged INTEGER NOT NULL,
    created_at TEXT NOT NULL
);
CREATE TABLE portal_visits (
    account_id TEXT NOT NULL REFERENCES accounts(id),
    portal TEXT NOT NULL,
    visits {BIGINT} NOT NULL DEFAULT 0,
    last_at TEXT NOT NULL,
    PRIMARY KEY (account_id, portal)
);
)"},
        // ---- Logo quiz ----
        {4, "logo quiz progress",
         R"(
CREATE TABLE logo_progress (
    account_id TEXT PRIMARY KEY REFERENCES accounts(id),
    level INTEGER NOT NULL DEFAULT 0 CHECK (level >= 0),
    solved INTEGER NOT NULL DEFAULT 0 CHECK (solved >= 0),
    updated_at TEXT NOT NULL
);
)"},
        // ---- Question reports ----
        {5, "question reports",
         R"(
CREATE TABLE question_reports (
    seq {SERIAL_PRIMARY_KEY},
    question_id TEXT NOT NULL,
    account_id TEXT NOT NULL REFERENCES accounts(id),
    reason TEXT NOT NULL,
    mode TEXT NOT NULL,
    language TEXT NOT NULL,
    created_at TEXT NOT NULL,
    UNIQUE (question_id, account_id)
);
CREATE INDEX question_reports_by_account ON question_reports (account_id, created_at);
)"},
        {6, "answers of the requests that carried the game's request id",
         R"(
CREATE TABLE request_answers (
    seq {SERIAL_PRIMARY_KEY},
    account_id TEXT NOT NULL REFERENCES accounts(id),
    request_id TEXT NOT NULL,
    event TEXT NOT NULL,
    answer TEXT NOT NULL,
    created_at TEXT NOT NULL,
    UNIQUE (account_id, request_id)
);
CREATE INDEX request_answers_by_account ON request_answers (account_id, seq);
)"},
        {7, "the row the health check writes",
         R"(
CREATE TABLE health_probe (
    id INTEGER PRIMARY KEY,
    probes {BIGINT} NOT NULL
);
INSERT INTO health_probe (id, probes) VALUES (1, 0);
)"},
        // ---- Daily modes ----
        {8, "daily rounds opened, daily reward claims, spin and reward-video payouts",
         R"(
CREATE TABLE daily_rounds (
    id {SERIAL_PRIMARY_KEY},
    account_id TEXT NOT NULL REFERENCES accounts(id),
    period {BIGINT} NOT NULL,
    round_no INTEGER NOT NULL,
    content_round TEXT NOT NULL,
    language TEXT NOT NULL,
    opened_at {BIGINT} NOT NULL,
    closes_at {BIGINT} NOT NULL,
    paid INTEGER NOT NULL DEFAULT 0,
    paid_coin {BIGINT} NOT NULL DEFAULT 0 CHECK (paid_coin >= 0),
    UNIQUE (account_id, period, round_no)
);
CREATE TABLE daily_reward_claims (
    account_id TEXT NOT NULL REFERENCES accounts(id),
    day {BIGINT} NOT NULL,
    calendar_day INTEGER NOT NULL CHECK (calendar_day >= 0 AND calendar_day < 7),
    coins {BIGINT} NOT NULL CHECK (coins >= 0),
    paid_coin {BIGINT} NOT NULL DEFAULT 0 CHECK (paid_coin >= 0),
    PRIMARY KEY (account_id, day)
);
CREATE TABLE spin_payouts (
    seq {SERIAL_PRIMARY_KEY},
    account_id TEXT NOT NULL REFERENCES accounts(id),
    paid_at {BIGINT} NOT NULL,
    coin {BIGINT} NOT NULL CHECK (coin >= 0)
);
CREATE INDEX spin_payouts_by_account ON spin_payouts (account_id, paid_at);
CREATE TABLE video_rewards (
    seq {SERIAL_PRIMARY_KEY},
    account_id TEXT NOT NULL REFERENCES accounts(id),
    day {BIGINT} NOT NULL,
    paid_at {BIGINT} NOT NULL,
    coin {BIGINT} NOT NULL CHECK (coin >= 0)
);
CREATE INDEX video_rewards_by_account ON video_rewards (account_id, day);
)"},
        // ---- Two-player matches across nodes ----
        {9, "match queue and mail between nodes",
         R"(
CREATE TABLE match_queue (
    account TEXT PRIMARY KEY,
    language TEXT NOT NULL,
    node TEXT NOT NULL,
    player TEXT NOT NULL,
    since {BIGINT} NOT NULL
);
CREATE INDEX match_queue_language ON match_queue (language, since);
CREATE TABLE match_mail (
    id {SERIAL_PRIMARY_KEY},
    node TEXT NOT NULL,
    body TEXT NOT NULL
);
CREATE INDEX match_mail_node ON match_mail (node, id);
)"},
        // ---- Wallet ----
        {10, "reward mail, general notifications, mail outbox, partner clicks, leaderboard index",
         R"(
CREATE TABLE reward_notifications (
    id TEXT PRIMARY KEY,
    account_id TEXT NOT NULL REFERENCES accounts(id),
    kind TEXT NOT NULL,
    source_id TEXT NOT NULL,
    name TEXT NOT NULL DEFAULT '',
    coin {BIGINT} NOT NULL CHECK (coin >= 0),
    diamond {BIGINT} NOT NULL CHECK (diamond >= 0),
    created_at TEXT NOT NULL,
    claimed_at TEXT,
    UNIQUE (kind, source_id)
);
CREATE INDEX reward_notifications_by_account ON reward_notifications (account_id, claimed_at);
CREATE TABLE general_notifications (
    seq {SERIAL_PRIMARY_KEY},
    language TEXT NOT NULL,
    title TEXT NOT NULL,
    body TEXT NOT NULL,
    created_at TEXT NOT NULL
);
CREATE INDEX general_notifications_by_language ON general_notifications (language, seq);
CREATE TABLE mail_outbox (
    seq {SERIAL_PRIMARY_KEY},
    account_id TEXT NOT NULL REFERENCES accounts(id),
    kind TEXT NOT NULL,
    subject TEXT NOT NULL,
    body TEXT NOT NULL,
    created_at TEXT NOT NULL,
    day {BIGINT} NOT NULL,
    next_attempt_at {BIGINT} NOT NULL,
    lease_until {BIGINT} NOT NULL DEFAULT 0,
    attempts INTEGER NOT NULL DEFAULT 0,
    sent_at TEXT,
    last_error TEXT NOT NULL DEFAULT ''
);
CREATE INDEX mail_outbox_by_account_day ON mail_outbox (account_id, kind, day);
CREATE INDEX mail_outbox_unsent ON mail_outbox (sent_at, next_attempt_at);
CREATE TABLE partner_clicks (
    sku_name TEXT PRIMARY KEY,
    clicks {BIGINT} NOT NULL DEFAULT 0,
    last_at TEXT NOT NULL
);
CREATE INDEX accounts_by_coin ON accounts (coin DESC, created_at, id);
)"},
    };
    return list;
}

namespace {

struct Placeholder {
    std::string_view name, sqlite, postgres;
};

constexpr Placeholder kPlaceholders[] = {
    {"BIGINT", "INTEGER", "BIGINT"},
    {"SERIAL_PRIMARY_KEY", "INTEGER PRIMARY KEY AUTOINCREMENT",
     "BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY"},
};

void ensureVersionTable(Tx& tx) {
    tx.execScript(
        "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER PRIMARY KEY, "
        "description TEXT NOT NULL, applied_at TEXT NOT NULL)");
}

int currentVersion(Tx& tx) {
    const auto result = tx.exec("SELECT COALESCE(MAX(version), 0) FROM schema_version");
    return static_cast<int>(result.rows.at(0).integer(0));
}

}  // namespace

std::string dialectSql(std::string_view sql, Dialect dialect) {
    std::string out;
    for (std::size_t at = 0;;) {
        const std::size_t open = sql.find('{', at);
        out.append(sql.substr(at, open - at));  // the rest when there is no placeholder
        if (open == std::string_view::npos) return out;
        const std::size_t close = sql.find('}', open);
        const std::string_view name = sql.substr(open + 1, close - open - 1);
        const Placeholder* found = nullptr;
        for (const Placeholder& p : kPlaceholders)
            if (p.name == name) found = &p;
        if (close == std::string_view::npos || !found)
            throw std::logic_error("schema: unknown placeholder {" + std::string(name) + "}");
        out.append(dialect == Dialect::postgres ? found->postgres : found->sqlite);
        at = close + 1;
    }
}

int schemaVersion(Store& store) {
    return store.transact([](Tx& tx) {
        ensureVersionTable(tx);
        return currentVersion(tx);
    });
}

int migrate(Store& store) {
    return store.transact([](Tx& tx) {
        if (tx.dialect() == Dialect::postgres) {
            // One key for this program's schema; other processes wait here until it is done.
            tx.exec("SELECT pg_advisory_xact_lock(7350001)");
        }
        ensureVersionTable(tx);
        int version = currentVersion(tx);
        const int newest = migrations().empty() ? 0 : migrations().back().version;
        if (version > newest) {
            throw DbError(DbError::Kind::other,
                          "database schema version " + std::to_string(version) +
                              " is newer than this server (" + std::to_string(newest) + ")");
        }
        for (const auto& m : migrations()) {
            if (m.version <= version) continue;
            tx.execScript(dialectSql(m.sql, tx.dialect()));
            tx.exec(
                "INSERT INTO schema_version (version, description, applied_at) VALUES ($1, $2, $3)",
                {static_cast<std::int64_t>(m.version), m.description, utcNowText()});
            version = m.version;
        }
        return version;
    });
}

}  // namespace kw::server::db
