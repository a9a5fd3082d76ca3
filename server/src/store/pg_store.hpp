#pragma once
// PostgreSQL store over libpq: a pool of connections, READ COMMITTED transactions with
// row locks (SELECT ... FOR UPDATE) where a balance is changed. Every wait has a limit: a
// connection is made within the connect timeout, and each statement is answered within the
// statement timeout (PostgreSQL's own statement_timeout stops a slow one; a database that does
// not answer at all, such as a stopped process, loses the connection a second later).
#include "server/src/store/store.hpp"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kw::server::db {

struct PgTimeouts {
    std::chrono::milliseconds statement{5000};
    std::chrono::milliseconds connect{5000};
};

class PgStore : public Store {
  public:
    // `conninfo` must not carry a password; `password` (from the environment or a secret file)
    // is handed to libpq separately. Throws DbError when a connection cannot be made.
    PgStore(std::string conninfo, std::string password, int connections, PgTimeouts timeouts = {});
    ~PgStore() override;

    Dialect dialect() const override { return Dialect::postgres; }
    std::string describe() const override;

  protected:
    void run(const std::function<void(Tx&)>& fn, TxMode mode) override;

  private:
    class Connection;
    std::unique_ptr<Connection> acquire();
    void release(std::unique_ptr<Connection> connection);
    // A new connection for a transaction. After a failed try the next one waits for a delay
    // that doubles from 100 ms up to 5 s (cleared by a success); until then it fails at once,
    // so that requests do not pile up on a database that is down or starting.
    std::unique_ptr<Connection> connect();

    std::string conninfo_;
    std::string password_;
    PgTimeouts timeouts_;
    std::mutex mutex_;
    std::condition_variable available_;
    std::vector<std::unique_ptr<Connection>> idle_;
    std::mutex reachMutex_;
    std::chrono::steady_clock::time_point nextConnect_{};
    std::chrono::milliseconds connectBackoff_{0};
};

}  // namespace kw::server::db
