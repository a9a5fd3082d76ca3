#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/model/FieldReader.hpp"
#include "game/model/MenuRecords.hpp"

namespace kw {

// One general notification of the server, in the player's language.
struct Notifylist {
    std::string title;
    std::string text;
};

// One reward the server holds for the player until it is claimed.
struct Notification {
    std::string _id;   // sent back with the claim
    std::string type;  // "refer" or "social"; other kinds are not shown
    std::string uid;
    std::int32_t coin = 0;
    std::string name;  // "refer": the name of the player who gave the refer code
    std::int32_t diamonds = 0;
};

inline void from_json(const nlohmann::json& j, Notifylist& n) {
    net::RecordField(j, "title", n.title);
    net::RecordField(j, "text", n.text);
}

inline void from_json(const nlohmann::json& j, Notification& n) {
    net::RecordField(j, "_id", n._id);
    net::RecordField(j, "type", n.type);
    net::RecordField(j, "uid", n.uid);
    net::RecordField(j, "coin", n.coin);
    net::RecordField(j, "name", n.name);
    net::RecordField(j, "diamonds", n.diamonds);
}

// The general answer record as far as the notification answers carry it.
struct NotificationData {
    std::vector<Notifylist> notifylist;
    std::vector<Notification> notification;
};

inline void from_json(const nlohmann::json& j, NotificationData& d) {
    net::RecordField(j, "notifylist", d.notifylist);
    net::RecordField(j, "notification", d.notification);
}

// The leaderboard and partner-games answers: `data` (rows) and `banner` (entries), read
// into the main menu's lists (MenuRecords.hpp).
struct LeaderBoardData {
    std::vector<LeaderBoard> data;
};
struct BannerData {
    std::vector<Banner> banner;
};

inline void from_json(const nlohmann::json& j, LeaderBoardData& d) {
    net::RecordField(j, "data", d.data);
}
inline void from_json(const nlohmann::json& j, BannerData& d) {
    net::RecordField(j, "banner", d.banner);
}

}  // namespace kw
