#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/model/FieldReader.hpp"

namespace kw {

// One leaderboard row, best first in the server's order.
struct LeaderBoard {
    std::string name;
    std::string profilepic;  // picture URL
    std::string ringpic;     // ring picture URL
    int coin = 0;
};

// One partner game entry of the more-games list.
struct Banner {
    std::string name;
    std::string link;      // the entry's store or web link
    std::string pic;       // picture URL
    std::string sku_name;  // the entry's id for the click counter
};

inline void from_json(const nlohmann::json& j, LeaderBoard& row) {
    net::RecordField(j, "name", row.name);
    net::RecordField(j, "profilepic", row.profilepic);
    net::RecordField(j, "ringpic", row.ringpic);
    net::RecordField(j, "coin", row.coin);
}

inline void from_json(const nlohmann::json& j, Banner& b) {
    net::RecordField(j, "name", b.name);
    net::RecordField(j, "link", b.link);
    net::RecordField(j, "pic", b.pic);
    net::RecordField(j, "sku_name", b.sku_name);
}

}  // namespace kw
