#pragma once
// A schema of its own in the PostgreSQL test cluster for one test, dropped at its end, and
// stores that work in it.
#include "server/src/random_id.hpp"
#include "server/src/store/pg_store.hpp"
#include "tests/server/support/postgres.hpp"

#include <memory>
#include <string>

namespace kwtest {

// Each PostgreSQL test has a schema of its own in the shared cluster, dropped at its end.
class PgSchema {
  public:
    explicit PgSchema(const PgCluster& cluster)
        : cluster_(cluster),
          name_("t_" + kw::server::randomId128()),
          admin_(std::make_unique<kw::server::db::PgStore>(cluster.conninfo, cluster.password, 1)) {
        admin_->transact([&](kw::server::db::Tx& tx) { tx.execScript("CREATE SCHEMA " + name_); });
    }
    ~PgSchema() {
        admin_->transact(
            [&](kw::server::db::Tx& tx) { tx.execScript("DROP SCHEMA " + name_ + " CASCADE"); });
    }

    // A store working in the schema. The application name lets a test find this store's own
    // server connections.
    std::unique_ptr<kw::server::db::Store> store(int connections) const {
        return std::make_unique<kw::server::db::PgStore>(
            cluster_.conninfo + " options='-csearch_path=" + name_ + "' application_name=" + name_,
            cluster_.password, connections);
    }
    kw::server::db::Store& admin() { return *admin_; }
    const std::string& name() const { return name_; }

  private:
    PgCluster cluster_;
    std::string name_;
    std::unique_ptr<kw::server::db::Store> admin_;
};

}  // namespace kwtest
