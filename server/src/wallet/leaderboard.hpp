#pragma once
// The leaderboard: the accounts with the most coins, best first; equal coins rank by the older
// account first, then by id, so the order is the same on every request. Read in coin order
// from the index accounts_by_coin. Retired guest accounts (moved into another) take no place.
#include "server/src/store/store.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace kw::server {

struct Place {
    std::string name;
    std::string loginType;
    std::string profilePic;  // stored paths or addresses
    std::string ringPic;
    std::int64_t coin = 0;
};

class Leaderboard {
  public:
    static std::vector<Place> top(db::Tx& tx, int length);
};

}  // namespace kw::server
