#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/model/FieldReader.hpp"

namespace kw {

// The logo quiz's answers, read whole (fields the JSON lacks keep their defaults: an empty
// list, 0, false). The server alone gives the progress: the current level `completelevel`
// (zero-based; also the number of levels completed) and the logos solved in it.

// One level of the level list: its icon and its title.
struct ListLevel {
    std::string src;
    std::string name;
};

// "resLevelLogo": the level list and the account's progress.
struct LogoLevelData {
    bool status = false;
    std::string msg;
    int completeAns = 0;    // logos solved in the current level
    int totalans = 0;       // logos solved in all levels
    int completelevel = 0;  // index of the current level
    int totalLevel = 0;
    std::vector<ListLevel> listLevel;
};

// One logo of a level: its picture, the word that names it and its category (unused).
struct LogoQuestionList {
    std::string que;
    std::string ans;
    std::string category;
};

// "resLogoQuestionList": the logos of one level and the progress in it.
struct LogoQuizQue {
    bool status = false;
    std::string msg;
    std::vector<LogoQuestionList> logoQuestionList;
    int completeAns = 0;  // logos of this level already solved (the first ones count)
    int totalans = 0;
    int completelevel = 0;
    int logolevel = -1;  // the level the list is of (sent by this game's server)
    int logocoin = 0;    // coins the server pays for each logo solved (the same)
};

// "resLogoUpdate": the progress after a solved logo and the wallet the server paid into.
struct LogoUpdate {
    bool status = false;
    int logolevel = -1;  // the level the report counted for
    int completeAns = 0;
    int completelevel = 0;
    int totalLevel = 0;
};

inline void from_json(const nlohmann::json& j, ListLevel& l) {
    net::RecordField(j, "src", l.src);
    net::RecordField(j, "name", l.name);
}

inline void from_json(const nlohmann::json& j, LogoLevelData& d) {
    net::RecordField(j, "status", d.status);
    net::RecordField(j, "msg", d.msg);
    net::RecordField(j, "completeAns", d.completeAns);
    net::RecordField(j, "totalans", d.totalans);
    net::RecordField(j, "completelevel", d.completelevel);
    net::RecordField(j, "totalLevel", d.totalLevel);
    net::RecordField(j, "listLevel", d.listLevel);
}

inline void from_json(const nlohmann::json& j, LogoQuestionList& q) {
    net::RecordField(j, "que", q.que);
    net::RecordField(j, "ans", q.ans);
    net::RecordField(j, "category", q.category);
}

inline void from_json(const nlohmann::json& j, LogoQuizQue& q) {
    net::RecordField(j, "status", q.status);
    net::RecordField(j, "msg", q.msg);
    net::RecordField(j, "logoQuestionList", q.logoQuestionList);
    net::RecordField(j, "completeAns", q.completeAns);
    net::RecordField(j, "totalans", q.totalans);
    net::RecordField(j, "completelevel", q.completelevel);
    net::RecordField(j, "logolevel", q.logolevel);
    net::RecordField(j, "logocoin", q.logocoin);
}

inline void from_json(const nlohmann::json& j, LogoUpdate& u) {
    net::RecordField(j, "status", u.status);
    net::RecordField(j, "logolevel", u.logolevel);
    net::RecordField(j, "completeAns", u.completeAns);
    net::RecordField(j, "completelevel", u.completelevel);
    net::RecordField(j, "totalLevel", u.totalLevel);
}

}  // namespace kw
