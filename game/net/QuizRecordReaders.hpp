#pragma once
#include "game/model/FieldReader.hpp"
#include "game/quiz/Questionbank.hpp"

namespace kw {

// Record reading of the classic climb's question record (fields the JSON lacks keep
// their defaults).
inline void from_json(const nlohmann::json& j, Questionbank& q) {
    net::RecordField(j, "type", q.type);
    net::RecordField(j, "que", q.que);
    net::RecordField(j, "options1", q.options1);
    net::RecordField(j, "options2", q.options2);
    net::RecordField(j, "options3", q.options3);
    net::RecordField(j, "options4", q.options4);
    net::RecordField(j, "ans", q.ans);
}

}  // namespace kw
