#include "server/src/store/store.hpp"

#include <charconv>

namespace kw::server::db {

std::string_view errorKindName(DbError::Kind kind) {
    switch (kind) {
        case DbError::Kind::transient:
            return "busy";
        case DbError::Kind::uniqueViolation:
            return "unique";
        case DbError::Kind::connection:
            return "connection";
        case DbError::Kind::timeout:
            return "timeout";
        case DbError::Kind::io:
            return "io";
        case DbError::Kind::other:
            break;
    }
    return "other";
}

const std::string& Row::text(std::size_t i) const {
    const auto& cell = cells_.at(i);
    if (!cell)
        throw DbError(DbError::Kind::other, "unexpected NULL in column " + std::to_string(i));
    return *cell;
}

std::int64_t Row::integer(std::size_t i) const {
    const std::string& t = text(i);
    std::int64_t value = 0;
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (ec != std::errc() || ptr != t.data() + t.size())
        throw DbError(DbError::Kind::other, "column " + std::to_string(i) + " is not an integer");
    return value;
}

}  // namespace kw::server::db
