#pragma once
// The mail outbox's sender: one thread that takes the mails that are due, one at a time, and
// hands them to the mail server. A mail the server did not take is tried again after a wait
// that doubles from 2 seconds up to `smtp_retry_max_seconds`; the outbox keeps it meanwhile,
// also across restarts. Nothing of it runs on the request workers or the network threads.
#include "server/src/config.hpp"
#include "server/src/store/store.hpp"
#include "server/src/wallet/mail_sender.hpp"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace kw::server {

class OutboxWorker {
  public:
    OutboxWorker(db::Store& store, const ServerConfig& config);
    ~OutboxWorker();

    void start();
    // A mail was put in the outbox: look at once.
    void wake();
    // Ends the thread after the try in progress (bounded by the SMTP time-outs).
    void stop();

    // The wait before try `attempts` + 1, after `attempts` failed ones.
    static std::int64_t retryDelayMs(int attempts, int maxSeconds);

  private:
    void loop();
    // Sends one due mail; false when none was due.
    bool sendOne();

    db::Store& store_;
    const ServerConfig& config_;
    SmtpSender sender_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool woken_ = false;
    bool stopping_ = false;
};

}  // namespace kw::server
