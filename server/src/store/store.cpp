#include "server/src/store/store.hpp"

#include <charconv>

namespace kw::server::db {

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
