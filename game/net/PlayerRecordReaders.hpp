#pragma once
#include "game/model/FieldReader.hpp"
#include "game/startup/PlayerRecords.hpp"

namespace kw {

// Record reading of the player record's plain records (fields the JSON lacks keep
// their defaults).

inline void from_json(const nlohmann::json& j, Ring& r) {
    net::RecordField(j, "pic", r.pic);
}

inline void from_json(const nlohmann::json& j, Unlock& u) {
    net::RecordField(j, "catid", u.catid);
    net::RecordField(j, "flag", u.flag);
    net::RecordField(j, "coin", u.coin);
}

}  // namespace kw
