/*
 * Runs a background thread that drains the mail outbox. loop() calls sendOne() until nothing can
 * be claimed, asks the outbox when the next mail is due, and sleeps until that time, a wake() or a
 * stop(). The mutex guards woken_ and stopping_; sending and store calls run without it. The store
 * and the configuration are held by reference and must outlive the worker.
 */
#include "server/src/wallet/outbox_worker.hpp"

#include "server/src/log.hpp"
#include "server/src/random_id.hpp"
#include "server/src/wallet/mail.hpp"
#include "server/src/wallet/outbox.hpp"

#include <algorithm>
#include <chrono>

namespace kw::server {
namespace {

// A try holds its mail this long; the SMTP time-outs end every try well before.
constexpr std::int64_t kLeaseMs = 120'000;
// After a store failure the sender looks again this much later.
constexpr std::int64_t kStoreRetryMs = 5'000;

std::int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

OutboxWorker::OutboxWorker(db::Store& store, const ServerConfig& config)
    : store_(store), config_(config), sender_(config) {}

// The thread uses the members, so it has to be joined before they are destroyed. After an earlier
// stop() the thread is no longer joinable and this does no harm.
OutboxWorker::~OutboxWorker() {
    stop();
}

void OutboxWorker::start() {
    thread_ = std::thread([this] { loop(); });
}

void OutboxWorker::wake() {
    {
        std::lock_guard lock(mutex_);
        // The flag keeps a wake() that comes while a mail is being sent: the wait tests it before
        // sleeping.
        woken_ = true;
    }
    changed_.notify_all();
}

void OutboxWorker::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

// One failed try gives 2,000 ms, two give 4,000 and three 8,000; with maxSeconds 5 the third is
// cut to 5,000. Doubling ends at the cap, so a large attempts cannot overflow the delay.
std::int64_t OutboxWorker::retryDelayMs(int attempts, int maxSeconds) {
    const std::int64_t maxMs = static_cast<std::int64_t>(maxSeconds) * 1000;
    std::int64_t delay = 2'000;
    for (int i = 1; i < attempts && delay < maxMs; ++i) delay *= 2;
    return std::min(delay, maxMs);
}

bool OutboxWorker::sendOne() {
    const auto mail = MailOutbox::claimDue(store_, nowMs(), kLeaseMs);
    if (!mail) return false;
    MailMessage message;
    message.from = config_.smtpUser;
    message.to = config_.smtpUser;
    message.subject = mail->subject;
    message.body = mail->body;
    message.account = mail->account;
    message.messageId = std::to_string(mail->seq) + "." + randomId128() + "@kwelmora";
    const std::string mime = mimeMessage(message, nowMs() / 1000);
    std::string error;
    if (sender_.send(mime, error)) {
        MailOutbox::markSent(store_, mail->seq);
        Log::info("withdrawal mail sent",
                  {{"mail", mail->seq}, {"account", mail->account}, {"attempts", mail->attempts}});
        return true;
    }
    const std::int64_t delay = retryDelayMs(mail->attempts, config_.smtpRetryMaxSeconds);
    // The clock is read again so that the wait starts at the failure, not at the claim.
    MailOutbox::markFailed(store_, mail->seq, nowMs() + delay, error);
    Log::warn("withdrawal mail not sent; it waits in the outbox", {{"mail", mail->seq},
                                                                   {"attempts", mail->attempts},
                                                                   {"error", error},
                                                                   {"retry_in_ms", delay}});
    // A failed try returns true as well, so that loop() goes on to the next due mail.
    return true;
}

void OutboxWorker::loop() {
    for (;;) {
        std::int64_t waitMs = -1;  // until woken
        try {
            while (sendOne()) {
                std::lock_guard lock(mutex_);
                if (stopping_) return;
            }
            // A claim can come back empty while mails are due, when another process took the one
            // it picked. The due time is then in the past, the wait is 0 and the loop looks again.
            if (const auto due = MailOutbox::nextDue(store_))
                waitMs = std::max<std::int64_t>(*due - nowMs(), 0);
        } catch (const std::exception& e) {
            Log::error("mail outbox failed", {{"error", e.what()}});
            waitMs = kStoreRetryMs;
        }
        std::unique_lock lock(mutex_);
        const auto ready = [this] { return woken_ || stopping_; };
        if (waitMs < 0)
            changed_.wait(lock, ready);
        else
            changed_.wait_for(lock, std::chrono::milliseconds(waitMs), ready);
        if (stopping_) return;
        woken_ = false;
    }
}

}  // namespace kw::server
