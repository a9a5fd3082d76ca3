#pragma once
// The database schema, as numbered migrations applied in order and recorded in the table
// schema_version. Several server processes may start at once on one PostgreSQL database:
// the migration runs under an advisory lock there, and SQLite's write lock serialises it.
#include "server/src/store/store.hpp"

#include <string>
#include <vector>

namespace kw::server::db {

struct Migration {
    int version;
    std::string description;
    std::string sqlite;
    std::string postgres;
};

const std::vector<Migration>& migrations();

// Applies every migration newer than the database's version; returns the version reached.
// Throws when the database is newer than this program knows.
int migrate(Store& store);

int schemaVersion(Store& store);

}  // namespace kw::server::db
