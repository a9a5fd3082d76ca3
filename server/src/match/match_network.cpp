/*
 * Lets server nodes share one queue of waiting players and send each other mail through
 * PostgreSQL. Queue rows carry the name of the node that holds the player, so whoever takes a row
 * knows where to send. send stores a mail and notifies the node's channel; there the thread begun
 * by start wakes, and drain removes the mail and hands it to onMail. The tables hold the state,
 * and a notification only shortens the wait.
 */
#include "server/src/match/match_network.hpp"

#include "server/src/log.hpp"
#include "server/src/random_id.hpp"

#include <libpq-fe.h>
#include <sys/select.h>

#include <algorithm>
#include <chrono>

namespace kw::server {
namespace {

// Wall time and not a steady clock, because `since` is stored and ordered among rows of several
// machines.
std::int64_t wallMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// LISTEN and pg_notify must both build the name here. With a node name of at most 16 characters it
// has at most 25, within PostgreSQL's 63-byte limit for names.
std::string channelOf(const std::string& node) {
    return "kw_match_" + node;
}

}  // namespace

PgMatchNetwork::PgMatchNetwork(db::Store& store, std::string conninfo, std::string password)
    : store_(store),
      conninfo_(std::move(conninfo)),
      password_(std::move(password)),
      node_(randomId128().substr(0, 16)) {}

// Destroying a std::thread that is still joinable would end the process, hence the stop.
PgMatchNetwork::~PgMatchNetwork() {
    stop();
}

void PgMatchNetwork::start(std::function<void(const nlohmann::json&)> onMail) {
    // Set before the thread starts, since drain calls it from there. The callback therefore runs
    // on the listener thread.
    onMail_ = std::move(onMail);
    thread_ = std::thread([this] { listen(); });
}

// May be called again: a joined thread is no longer joinable. The wait lasts until the listener's
// current pass ends, so it must not be called from onMail, where the thread would join itself.
void PgMatchNetwork::stop() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
}

std::optional<std::pair<std::string, nlohmann::json>> PgMatchNetwork::takePartner(
    const std::string& language, const std::string& account) {
    return store_.transact([&](db::Tx& tx)
                               -> std::optional<std::pair<std::string, nlohmann::json>> {
        // Takes the longest-waiting other player of the language. SKIP LOCKED passes over a row
        // another node is just taking, so two nodes neither wait for each other nor get the same
        // partner.
        const auto found = tx.exec(
            "SELECT account, node, player FROM match_queue WHERE language = $1 AND account <> $2 "
            "ORDER BY since, account LIMIT 1 FOR UPDATE SKIP LOCKED",
            {language, account});
        if (found.rows.empty()) return std::nullopt;
        const auto& row = found.rows[0];
        tx.exec("DELETE FROM match_queue WHERE account = $1", {row.text(0)});
        return std::make_pair(row.text(1), nlohmann::json::parse(row.text(2)));
    });
}

std::vector<std::pair<MatchNetwork::Waiting, MatchNetwork::Waiting>> PgMatchNetwork::takePairs() {
    return store_.transact([&](db::Tx& tx) {
        std::vector<std::pair<Waiting, Waiting>> pairs;
        // Ordering by language puts possible partners next to each other. One call sees at most
        // 200 rows, so it makes at most 100 pairs.
        const auto rows = tx.exec(
            "SELECT account, language, node, player FROM match_queue ORDER BY language, since "
            "LIMIT 200 FOR UPDATE SKIP LOCKED");
        // With A, B, C in one language and D in another, A and B pair, the extra ++i moves on to
        // C, and C and D differ, so both stay queued. Writing i + 1 < size also holds for an empty
        // result, where size - 1 would wrap around.
        for (std::size_t i = 0; i + 1 < rows.rows.size(); ++i) {
            const auto& a = rows.rows[i];
            const auto& b = rows.rows[i + 1];
            if (a.text(1) != b.text(1)) continue;
            tx.exec("DELETE FROM match_queue WHERE account = $1 OR account = $2",
                    {a.text(0), b.text(0)});
            pairs.push_back({{a.text(2), nlohmann::json::parse(a.text(3))},
                             {b.text(2), nlohmann::json::parse(b.text(3))}});
            ++i;
        }
        return pairs;
    });
}

void PgMatchNetwork::enqueue(const std::string& account, const std::string& language,
                             const nlohmann::json& player) {
    // An account has one row at most: queueing again replaces it, and its waiting time starts
    // anew.
    store_.transact([&](db::Tx& tx) {
        tx.exec(
            "INSERT INTO match_queue (account, language, node, player, since) "
            "VALUES ($1, $2, $3, $4, $5) ON CONFLICT (account) DO UPDATE SET "
            "language = EXCLUDED.language, node = EXCLUDED.node, player = EXCLUDED.player, "
            "since = EXCLUDED.since",
            {account, language, node_, player.dump(), wallMillis()});
    });
}

void PgMatchNetwork::dequeue(const std::string& account) {
    store_.transact(
        [&](db::Tx& tx) { tx.exec("DELETE FROM match_queue WHERE account = $1", {account}); });
}

std::vector<nlohmann::json> PgMatchNetwork::takeExpired(double seconds) {
    // For 7.5 seconds the cutoff lies 7500 ms back, and a row exactly that old counts as expired.
    const std::int64_t cutoff = wallMillis() - static_cast<std::int64_t>(seconds * 1000);
    return store_.transact([&](db::Tx& tx) {
        std::vector<nlohmann::json> out;
        // Only this node's players are taken. Deleting and reading in one statement means that a
        // returned player can no longer be taken as a partner.
        const auto rows =
            tx.exec("DELETE FROM match_queue WHERE node = $1 AND since <= $2 RETURNING player",
                    {node_, cutoff});
        for (const auto& row : rows.rows) out.push_back(nlohmann::json::parse(row.text(0)));
        return out;
    });
}

std::size_t PgMatchNetwork::waiting() {
    return store_.transact(
        [&](db::Tx& tx) {
            return static_cast<std::size_t>(
                tx.exec("SELECT COUNT(*) FROM match_queue").rows.at(0).integer(0));
        },
        db::TxMode::read);
}

void PgMatchNetwork::send(const std::string& node, const nlohmann::json& body) {
    // PostgreSQL delivers a notification only at commit, so the woken node finds the mail already
    // there. The payload is empty because the row carries the body.
    store_.transact([&](db::Tx& tx) {
        tx.exec("INSERT INTO match_mail (node, body) VALUES ($1, $2)", {node, body.dump()});
        tx.exec("SELECT pg_notify($1, '')", {channelOf(node)});
    });
}

void PgMatchNetwork::drain() {
    std::vector<std::pair<std::int64_t, std::string>> mail;
    store_.transact([&](db::Tx& tx) {
        const auto rows =
            tx.exec("DELETE FROM match_mail WHERE node = $1 RETURNING id, body", {node_});
        for (const auto& row : rows.rows) mail.emplace_back(row.integer(0), row.text(1));
    });
    // DELETE ... RETURNING promises no order, so sorting by id restores it.
    std::sort(mail.begin(), mail.end());
    for (const auto& [id, body] : mail) {
        // Each mail has its own try, so one that fails does not hold up the rest. The rows are
        // already deleted by now: a failed mail is logged and not delivered again.
        try {
            onMail_(nlohmann::json::parse(body));
        } catch (const std::exception& e) {
            Log::error("match mail failed", {{"id", id}, {"error", e.what()}});
        }
    }
}

void PgMatchNetwork::listen() {
    PGconn* conn = nullptr;
    const auto connect = [&] {
        // libpq stops at the first null keyword, so an empty password is left out altogether. The
        // final 1 in the call below lets dbname hold a whole connection string.
        const char* keywords[] = {"dbname", password_.empty() ? nullptr : "password", nullptr};
        const char* values[] = {conninfo_.c_str(), password_.c_str(), nullptr};
        conn = PQconnectdbParams(keywords, values, 1);
        if (PQstatus(conn) != CONNECTION_OK) {
            Log::warn("match channel: no connection", {{"error", PQerrorMessage(conn)}});
            PQfinish(conn);
            conn = nullptr;
            return;
        }
        // The quotes keep the name's case, as pg_notify does; unquoted, it would be folded to
        // lower case.
        const std::string sql = "LISTEN \"" + channelOf(node_) + "\"";
        PGresult* r = PQexec(conn, sql.c_str());
        PQclear(r);
    };
    while (!stopping_) {
        if (!conn) connect();
        if (conn) {
            const int fd = PQsocket(conn);
            // The set and the timeout are built anew on each pass, because select changes both on
            // Linux.
            fd_set set;
            FD_ZERO(&set);
            FD_SET(fd, &set);
            timeval timeout{0, 500000};
            ::select(fd + 1, &set, nullptr, nullptr, &timeout);
            // A failure means the connection is lost: it is dropped here, and the next pass opens
            // a new one and listens again.
            if (!PQconsumeInput(conn)) {
                PQfinish(conn);
                conn = nullptr;
            } else {
                while (PGnotify* n = PQnotifies(conn)) PQfreemem(n);
            }
        } else {
            // Without a connection there is nothing to wait on, so this keeps the retries from
            // spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
        if (stopping_) break;
        try {
            // Runs on every pass, notified or not, so mail sent before LISTEN or during a lost
            // connection is still found, normally within about half a second.
            drain();
        } catch (const std::exception& e) {
            Log::warn("match mail not read", {{"error", e.what()}});
        }
    }
    if (conn) PQfinish(conn);
}

}  // namespace kw::server
