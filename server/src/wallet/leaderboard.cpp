#include "server/src/wallet/leaderboard.hpp"

namespace kw::server {

std::vector<Place> Leaderboard::top(db::Tx& tx, int length) {
    const auto result = tx.exec(
        "SELECT name, login_type, profile_pic, ring_pic, coin FROM accounts "
        "WHERE login_type <> 'retired' ORDER BY coin DESC, created_at, id LIMIT $1",
        {static_cast<std::int64_t>(length)});
    std::vector<Place> places;
    for (const auto& row : result.rows)
        places.push_back({row.text(0), row.text(1), row.text(2), row.text(3), row.integer(4)});
    return places;
}

}  // namespace kw::server
