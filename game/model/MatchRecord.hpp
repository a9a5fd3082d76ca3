#pragma once
#include <string>
#include <vector>

#include "game/model/FieldReader.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/model/Question.hpp"

namespace kw {

// One player of a match room; every field is a JSON string (the level too).
struct User {
    std::string _id;
    std::string userid;
    std::string name;
    std::string ringpic;
    std::string profilepic;
    std::string level;
    std::string ltype;
};

// The room of a match.
struct ListData {
    std::string _id;
    std::string roomname;
    bool isPlay = false;
    std::string language;
    std::vector<User> user;
};

// The answer to "reqRandomConnect": the room, the match's questions, and whether the
// opponent is a bot.
struct MultiPlayerUserData {
    bool status = false;
    std::string msg;
    ListData listData;
    std::vector<Dailyquestionbank> dailyquestionbank;
    bool isBot = false;
};

inline void from_json(const nlohmann::json& j, User& u) {
    net::RecordField(j, "_id", u._id);
    net::RecordField(j, "userid", u.userid);
    net::RecordField(j, "name", u.name);
    net::RecordField(j, "ringpic", u.ringpic);
    net::RecordField(j, "profilepic", u.profilepic);
    net::RecordField(j, "level", u.level);
    net::RecordField(j, "ltype", u.ltype);
}
inline void from_json(const nlohmann::json& j, ListData& d) {
    net::RecordField(j, "_id", d._id);
    net::RecordField(j, "roomname", d.roomname);
    net::RecordField(j, "isPlay", d.isPlay);
    net::RecordField(j, "language", d.language);
    net::RecordField(j, "user", d.user);
}
inline void from_json(const nlohmann::json& j, MultiPlayerUserData& m) {
    net::RecordField(j, "status", m.status);
    net::RecordField(j, "msg", m.msg);
    net::RecordField(j, "listData", m.listData);
    net::RecordField(j, "dailyquestionbank", m.dailyquestionbank);
    net::RecordField(j, "isBot", m.isBot);
}

}  // namespace kw
