#pragma once
// SQLite store: a rollback journal (TRUNCATE) and no memory-mapped file, foreign keys on, a
// busy timeout, full sync on commit, and one connection per concurrent transaction, all opened
// at the start (a connection opened while the disk refuses writes would stay read-only). A
// write transaction takes the write lock at BEGIN.
#include "server/src/store/store.hpp"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;

namespace kw::server::db {

class SqliteStore : public Store {
  public:
    SqliteStore(std::string path, int connections, int busyTimeoutMs);
    ~SqliteStore() override;

    Dialect dialect() const override { return Dialect::sqlite; }
    std::string describe() const override { return "sqlite:" + path_; }

  protected:
    void run(const std::function<void(Tx&)>& fn, TxMode mode) override;

  private:
    class Connection;
    std::unique_ptr<Connection> acquire();
    void release(std::unique_ptr<Connection> connection);

    std::string path_;
    int busyTimeoutMs_;
    std::mutex mutex_;
    std::condition_variable available_;
    std::vector<std::unique_ptr<Connection>> idle_;
};

}  // namespace kw::server::db
