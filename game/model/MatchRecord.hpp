#pragma once
#include <cstdint>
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

// ---- The match's other answers ----

// One reported answer of a match ("resRandomScore"): whose answer, that player's match
// score as the server counts it, whether it was right, and whether the next question (or
// the end) follows. `qno` (the question's index) is the server's extra.
struct Score {
    std::string userid;
    int playcoin = 0;
    bool isans = false;
    bool newQuestion = false;
    bool isGameOver = false;
    int qno = -1;  // -1: not sent
};
struct GiveAns {
    bool status = false;
    std::string msg;
    Score score;
};

// The end of a match ("resRandomGameOver"), as the server sends it to each player:
// `userid`, `coin` and `level` are the opponent's (the result panel shows `coin` on the
// opponent's side), `frienduserid`, `friendcoin` and `friendlevel` the player's own,
// `usercoin` the player's coin balance after the match's payout.
struct Gameovedata {
    std::string userid;
    int coin = 0;
    int level = 0;
    std::string winuserid;
    std::string frienduserid;
    int friendcoin = 0;
    int friendlevel = 0;
    int usercoin = 0;
    bool isDrawGame = false;
};
struct GameOvers {
    bool status = false;
    Gameovedata gameovedata;
};

// The friend list ("resFriendList"): the player's friends who play, with their online state.
struct FriendList {
    bool onOff = false;
    std::string userid;
    std::string name;
    std::string profilepic;
    std::string ringpic;
};
struct ReqFriendlist {
    bool status = false;
    std::string msg;
    std::vector<FriendList> friendList;
};

// An invitation ("resPlayInvitation"): `userid` is the inviting player, `frienduserid` the
// invited friend; both get it (the inviter as the receipt of the request). The room name
// goes back in the answer to it ("reqRoomConnect").
struct Invitation {
    bool status = false;
    std::string msg;
    std::string roomname;
    std::string userid;
    std::string name;
    std::string profilepic;
    std::string ringpic;
    std::string frienduserid;
    std::string friendname;
};

// The answers about an invitation's room ("resRoomConnect" to the invited friend,
// "resAcceptInvitation" and "resDeclineRoom" to the inviter).
struct RoomAnswer {
    bool status = false;
    std::string msg;
    std::string roomname;
    std::string type;    // "accept" or "decline" (resRoomConnect)
    std::string reason;  // resDeclineRoom: "declined", "expired" or "busy"
    std::string frienduserid;
    std::string name;
};

inline void from_json(const nlohmann::json& j, Score& s) {
    net::RecordField(j, "userid", s.userid);
    net::RecordField(j, "playcoin", s.playcoin);
    net::RecordField(j, "isans", s.isans);
    net::RecordField(j, "newQuestion", s.newQuestion);
    net::RecordField(j, "isGameOver", s.isGameOver);
    net::RecordField(j, "qno", s.qno);
}
inline void from_json(const nlohmann::json& j, GiveAns& g) {
    net::RecordField(j, "status", g.status);
    net::RecordField(j, "msg", g.msg);
    net::RecordField(j, "score", g.score);
}
inline void from_json(const nlohmann::json& j, Gameovedata& d) {
    net::RecordField(j, "userid", d.userid);
    net::RecordField(j, "coin", d.coin);
    net::RecordField(j, "level", d.level);
    net::RecordField(j, "winuserid", d.winuserid);
    net::RecordField(j, "frienduserid", d.frienduserid);
    net::RecordField(j, "friendcoin", d.friendcoin);
    net::RecordField(j, "friendlevel", d.friendlevel);
    net::RecordField(j, "usercoin", d.usercoin);
    net::RecordField(j, "isDrawGame", d.isDrawGame);
}
inline void from_json(const nlohmann::json& j, GameOvers& g) {
    net::RecordField(j, "status", g.status);
    net::RecordField(j, "gameovedata", g.gameovedata);
}
inline void from_json(const nlohmann::json& j, FriendList& f) {
    net::RecordField(j, "onOff", f.onOff);
    net::RecordField(j, "userid", f.userid);
    net::RecordField(j, "name", f.name);
    net::RecordField(j, "profilepic", f.profilepic);
    net::RecordField(j, "ringpic", f.ringpic);
}
inline void from_json(const nlohmann::json& j, ReqFriendlist& r) {
    net::RecordField(j, "status", r.status);
    net::RecordField(j, "msg", r.msg);
    net::RecordField(j, "friendList", r.friendList);
}
inline void from_json(const nlohmann::json& j, Invitation& i) {
    net::RecordField(j, "status", i.status);
    net::RecordField(j, "msg", i.msg);
    net::RecordField(j, "roomname", i.roomname);
    net::RecordField(j, "userid", i.userid);
    net::RecordField(j, "name", i.name);
    net::RecordField(j, "profilepic", i.profilepic);
    net::RecordField(j, "ringpic", i.ringpic);
    net::RecordField(j, "frienduserid", i.frienduserid);
    net::RecordField(j, "friendname", i.friendname);
}
inline void from_json(const nlohmann::json& j, RoomAnswer& r) {
    net::RecordField(j, "status", r.status);
    net::RecordField(j, "msg", r.msg);
    net::RecordField(j, "roomname", r.roomname);
    net::RecordField(j, "type", r.type);
    net::RecordField(j, "reason", r.reason);
    net::RecordField(j, "frienduserid", r.frienduserid);
    net::RecordField(j, "name", r.name);
}

// What the server link keeps of the player's matches for the whole run: the room of the
// latest match answer, the number of the last match message taken in (the server numbers
// every message about an account's matches; a message sent again after a reconnect
// carries its old number and is taken in once), and the room of an accepted invitation
// whose match answer the "Multiplayer" screen waits for.
struct MatchLinkState {
    std::string room;
    std::int64_t lastSeq = 0;
    std::string invitedRoom;
};

}  // namespace kw
