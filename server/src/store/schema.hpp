#pragma once
// The database schema, as numbered migrations applied in order and recorded in the table
// schema_version. Several server processes may start at once on one PostgreSQL database:
// the migration runs under an advisory lock there, and SQLite's write lock serialises it.
#include "server/src/store/store.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace kw::server::db {

// One schema change, written once for both stores. Where the dialects differ the text names
// a placeholder that dialectSql() fills in:
//   {BIGINT}              a 64-bit integer column: INTEGER in SQLite, BIGINT in PostgreSQL
//   {SERIAL_PRIMARY_KEY}  a 64-bit key the database counts up: INTEGER PRIMARY KEY
//                         AUTOINCREMENT in SQLite, BIGINT GENERATED ALWAYS AS IDENTITY
//                         PRIMARY KEY in PostgreSQL
// Everything else is SQL that both accept. A new table or column is a new migration at the end
// of the list; a migration that has shipped is never edited.
struct Migration {
    int version;
    std::string description;
    std::string sql;
};

const std::vector<Migration>& migrations();

// `sql` with every placeholder replaced by the words of `dialect`; throws std::logic_error on
// a placeholder it does not know.
std::string dialectSql(std::string_view sql, Dialect dialect);

// Applies every migration newer than the database's version; returns the version reached.
// Throws when the database is newer than this program knows.
int migrate(Store& store);

int schemaVersion(Store& store);

}  // namespace kw::server::db
