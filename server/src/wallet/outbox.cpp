/*
 * Keeps mails in the mail_outbox table and moves each row from waiting to held, then to sent or
 * back to waiting. enqueue() runs in the caller's transaction, while the sender's methods open
 * their own. After claimDue() has taken a row under a lease, markSent() or markFailed() follows
 * with the same seq to release it. If neither does, the row can be claimed again once its lease
 * has passed.
 */
#include "server/src/wallet/outbox.hpp"

#include "server/src/clock_text.hpp"

namespace kw::server {

std::int64_t MailOutbox::enqueue(db::Tx& tx, const std::string& account, const std::string& kind,
                                 const std::string& subject, const std::string& body,
                                 std::int64_t nowMs) {
    // The day is a whole division: 172,799,999 ms is day 1 and 172,800,000 ms is day 2.
    // countOnDay() divides the same way, so both must change together.
    return tx
        .exec(
            "INSERT INTO mail_outbox (account_id, kind, subject, body, created_at, day, "
            "next_attempt_at) VALUES ($1, $2, $3, $4, $5, $6, $7) RETURNING seq",
            {account, kind, subject, body, utcNowText(), nowMs / kDayMs, nowMs})
        .rows.at(0)
        .integer(0);
}

// Sent mails count as well as waiting ones, as the query does not look at sent_at.
std::int64_t MailOutbox::countOnDay(db::Tx& tx, const std::string& account, const std::string& kind,
                                    std::int64_t nowMs) {
    return tx
        .exec("SELECT COUNT(*) FROM mail_outbox WHERE account_id = $1 AND kind = $2 AND day = $3",
              {account, kind, nowMs / kDayMs})
        .rows.at(0)
        .integer(0);
}

std::optional<OutboxMail> MailOutbox::claimDue(db::Store& store, std::int64_t nowMs,
                                               std::int64_t leaseMs) {
    return store.transact([&](db::Tx& tx) -> std::optional<OutboxMail> {
        // The conditions are checked again by the UPDATE itself: of two processes that picked
        // the same mail, the second finds it held and takes nothing.
        const auto result = tx.exec(
            "UPDATE mail_outbox SET lease_until = $1, attempts = attempts + 1 "
            "WHERE seq = (SELECT seq FROM mail_outbox WHERE sent_at IS NULL AND "
            "next_attempt_at <= $2 AND lease_until <= $2 ORDER BY seq LIMIT 1) "
            "AND sent_at IS NULL AND lease_until <= $2 "
            "RETURNING seq, account_id, subject, body, attempts",
            {nowMs + leaseMs, nowMs});
        if (result.empty()) return std::nullopt;
        const auto& row = result.rows.front();
        // attempts was raised by the claim itself, so a try that never reports back is counted
        // too.
        return OutboxMail{row.integer(0), row.text(1), row.text(2), row.text(3),
                          static_cast<int>(row.integer(4))};
    });
}

void MailOutbox::markSent(db::Store& store, std::int64_t seq) {
    store.transact([&](db::Tx& tx) {
        tx.exec(
            "UPDATE mail_outbox SET sent_at = $1, lease_until = 0, last_error = '' "
            "WHERE seq = $2",
            {utcNowText(), seq});
    });
}

// With the lease cleared, next_attempt_at alone decides when the mail can be claimed again. At
// most 500 bytes of the error are kept.
void MailOutbox::markFailed(db::Store& store, std::int64_t seq, std::int64_t nextAttemptMs,
                            const std::string& error) {
    store.transact([&](db::Tx& tx) {
        tx.exec(
            "UPDATE mail_outbox SET next_attempt_at = $1, lease_until = 0, last_error = $2 "
            "WHERE seq = $3",
            {nextAttemptMs, error.substr(0, 500), seq});
    });
}

std::optional<std::int64_t> MailOutbox::nextDue(db::Store& store) {
    return store.transact(
        [](db::Tx& tx) -> std::optional<std::int64_t> {
            // A held mail counts from the end of its lease when that is later: next attempt at
            // 1,000 and lease until 121,000 gives 121,000.
            const auto result = tx.exec(
                "SELECT MIN(CASE WHEN lease_until > next_attempt_at THEN lease_until "
                "ELSE next_attempt_at END) FROM mail_outbox WHERE sent_at IS NULL");
            const auto& row = result.rows.at(0);
            // MIN over no rows still gives one row, holding NULL: no mail is unsent.
            if (row.isNull(0)) return std::nullopt;
            return row.integer(0);
        },
        db::TxMode::read);
}

}  // namespace kw::server
