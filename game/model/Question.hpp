#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/model/FieldReader.hpp"

namespace kw {

// One multiple-choice question, as every question list of the server and the shipped
// offline pool hold it. "text" in `type` marks a text question; any other value means that
// `que` is a picture URL. The right option is the one whose text equals `ans`.
struct Question {
    std::string type;
    std::string que;
    std::string options1;
    std::string options2;
    std::string options3;
    std::string options4;
    std::string ans;
    std::string id;  // the server's question id, shared by its languages ("" offline)
};

// The names under which the screens know it.
using Questionbank = Question;       // a question of the classic climb
using Dailyquestionbank = Question;  // a question of the daily round or of a match
using QueList = Question;            // a question of the offline pool (which sends no `type`)

// Record reading (fields the JSON lacks keep their defaults).
inline void from_json(const nlohmann::json& j, Question& q) {
    net::RecordField(j, "id", q.id);
    net::RecordField(j, "type", q.type);
    net::RecordField(j, "que", q.que);
    net::RecordField(j, "options1", q.options1);
    net::RecordField(j, "options2", q.options2);
    net::RecordField(j, "options3", q.options3);
    net::RecordField(j, "options4", q.options4);
    net::RecordField(j, "ans", q.ans);
}

// The question bank of the current climb, class-wide so that the server's answer is kept
// whichever screen is shown when it arrives; each answer replaces it.
struct QuestionManagerStatics {
    std::vector<Questionbank> questionbank;
};

}  // namespace kw
