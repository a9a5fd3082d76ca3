#pragma once
// The mail outbox: each cash-withdrawal request is kept in the store, tied to its account,
// before anything is sent, and stays until the mail server took it. A mail that could not be
// sent is tried again later, each time after a longer wait; a try in progress holds a lease,
// so that several server processes on one database send each mail once.
#include "server/src/store/store.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace kw::server {

struct OutboxMail {
    std::int64_t seq = 0;
    std::string account;
    std::string subject;
    std::string body;
    int attempts = 0;  // including the one just claimed
};

class MailOutbox {
  public:
    static constexpr std::int64_t kDayMs = 86'400'000;

    // Keeps one mail of `kind` for the account, due at once; returns its number.
    static std::int64_t enqueue(db::Tx& tx, const std::string& account, const std::string& kind,
                                const std::string& subject, const std::string& body,
                                std::int64_t nowMs);
    // The mails of `kind` the account asked for on the UTC day of `nowMs`.
    static std::int64_t countOnDay(db::Tx& tx, const std::string& account, const std::string& kind,
                                   std::int64_t nowMs);

    // Takes the oldest mail that is due and not held by another try, holding it for `leaseMs`;
    // nothing when none is.
    static std::optional<OutboxMail> claimDue(db::Store& store, std::int64_t nowMs,
                                              std::int64_t leaseMs);
    static void markSent(db::Store& store, std::int64_t seq);
    static void markFailed(db::Store& store, std::int64_t seq, std::int64_t nextAttemptMs,
                           const std::string& error);
    // When the next unsent mail is due (ms since the epoch; a held one when its lease ends).
    static std::optional<std::int64_t> nextDue(db::Store& store);
};

}  // namespace kw::server
