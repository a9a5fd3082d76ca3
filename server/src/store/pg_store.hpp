#pragma once
// PostgreSQL store over libpq: a pool of connections, READ COMMITTED transactions with
// row locks (SELECT ... FOR UPDATE) where a balance is changed.
#include "server/src/store/store.hpp"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kw::server::db {

class PgStore : public Store {
  public:
    // `conninfo` must not carry a password; `password` (from the environment or a secret file)
    // is handed to libpq separately. Throws DbError when a connection cannot be made.
    PgStore(std::string conninfo, std::string password, int connections);
    ~PgStore() override;

    Dialect dialect() const override { return Dialect::postgres; }
    std::string describe() const override;

  protected:
    void run(const std::function<void(Tx&)>& fn, TxMode mode) override;

  private:
    class Connection;
    std::unique_ptr<Connection> acquire();
    void release(std::unique_ptr<Connection> connection);

    std::string conninfo_;
    std::string password_;
    std::mutex mutex_;
    std::condition_variable available_;
    std::vector<std::unique_ptr<Connection>> idle_;
};

}  // namespace kw::server::db
