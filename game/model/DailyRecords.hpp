#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/model/FieldReader.hpp"
#include "game/model/Question.hpp"

namespace kw {

// The daily question answer, read whole: the round's questions, the rounds played in the
// current period and whether a round is open now.
struct DailyQuiz {
    std::vector<Dailyquestionbank> dailyquestionbank;
    int dailyround = 0;
    bool isRound = false;
};

// One day of the daily reward calendar. A day neither locked nor pending has been claimed.
struct DailyRewardData {
    int day = 0;
    int coin = 0;
    int diamond = 0;
    bool isLock = false;     // still ahead
    bool isPending = false;  // may be claimed now
};

// The daily reward answer, read whole: one entry per day, in calendar order.
struct Daily_Data {
    bool status = false;
    std::string msg;
    std::vector<DailyRewardData> dailyRewardData;
};

// Record reading (fields the JSON lacks, or holds in another type, keep their defaults).
inline void from_json(const nlohmann::json& j, DailyQuiz& r) {
    net::RecordField(j, "dailyquestionbank", r.dailyquestionbank);
    net::RecordField(j, "dailyround", r.dailyround);
    net::RecordField(j, "isRound", r.isRound);
}
inline void from_json(const nlohmann::json& j, DailyRewardData& r) {
    net::RecordField(j, "day", r.day);
    net::RecordField(j, "coin", r.coin);
    net::RecordField(j, "diamond", r.diamond);
    net::RecordField(j, "isLock", r.isLock);
    net::RecordField(j, "isPending", r.isPending);
}
inline void from_json(const nlohmann::json& j, Daily_Data& r) {
    net::RecordField(j, "status", r.status);
    net::RecordField(j, "msg", r.msg);
    net::RecordField(j, "dailyRewardData", r.dailyRewardData);
}

}  // namespace kw
