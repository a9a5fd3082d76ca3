// Reading answer fields as Text, Integer, Strict integer, Flag and Record.
#include <gtest/gtest.h>

#include <cstdint>
#include <variant>

#include "game/model/FieldReader.hpp"
#include "game/model/MatchRecord.hpp"

namespace kw::net {
namespace {

using Reading = std::variant<std::string, int, bool>;
enum class Way { Text, Integer, Strict, Flag };

struct Case {
    const char* answer;  // JSON object with the field "f"
    Way way;
    std::optional<Reading> expected;  // nullopt: the reading stops the handler
};

TEST(FieldReader, ReadsEachWayAsTheMessagesState) {
    const Case cases[] = {
        {R"({"f": "Asha"})", Way::Text, std::string("Asha")},
        {R"({"f": 12})", Way::Text, std::string("12")},
        {R"({"f": true})", Way::Text, std::string("true")},
        {R"({"f": "say \"hi\" \u0905"})", Way::Text, std::string("say \"hi\" \u0905")},
        {R"({"f": "\"quoted\""})", Way::Text, std::string("quoted")},
        {R"({"f": ""})", Way::Text, std::string("")},
        {R"({"g": "x"})", Way::Text, std::nullopt},
        {R"({"f": 15000})", Way::Integer, 15000},
        {R"({"f": "-42"})", Way::Integer, -42},
        {R"({"f": 2147483647})", Way::Integer, 2147483647},
        {R"({"f": 2147483648})", Way::Integer, std::nullopt},
        {R"({"f": "12abc"})", Way::Integer, std::nullopt},
        {R"({"f": 1.5})", Way::Integer, std::nullopt},
        {R"({"f": ""})", Way::Integer, std::nullopt},
        {R"({"f": true})", Way::Integer, std::nullopt},
        {R"({"f": 7})", Way::Strict, 7},
        {R"({"f": "7"})", Way::Strict, std::nullopt},
        {R"({"f": 7.0})", Way::Strict, std::nullopt},
        {R"({"f": -2147483648})", Way::Strict, INT32_MIN},
        {R"({})", Way::Strict, std::nullopt},
        {R"({"f": true})", Way::Flag, true},
        {R"({"f": false})", Way::Flag, false},
        {R"({"f": "true"})", Way::Flag, false},
        {R"({"f": 1})", Way::Flag, false},
        {R"({})", Way::Flag, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.answer) + " way " + std::to_string(static_cast<int>(c.way)));
        const auto answer = Json::parse(c.answer);
        auto read = [&]() -> Reading {
            switch (c.way) {
                case Way::Text:
                    return Text(answer, "f");
                case Way::Integer:
                    return Integer(answer, "f");
                case Way::Strict:
                    return StrictInteger(answer, "f");
                case Way::Flag:
                    return Flag(answer, "f");
            }
            return {};
        };
        if (c.expected) {
            EXPECT_EQ(read(), *c.expected);
        } else {
            EXPECT_THROW(read(), FieldMissing);
        }
    }
}

TEST(FieldReader, AnswerThatIsNoObjectStopsAtItsFirstField) {
    for (const char* text : {"[]", "\"text\"", "null", "3"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Text(Json::parse(text), "userid"), FieldMissing);
        EXPECT_FALSE(Has(Json::parse(text), "userid"));
    }
}

TEST(FieldReader, RecordKeepsDefaultsForAbsentOrMistypedFieldsAndIgnoresUnknownOnes) {
    const auto answer = Json::parse(R"({
        "status": true, "unknown": {"deep": 1}, "isBot": "yes",
        "listData": {"roomname": "room-7", "isPlay": true,
                     "user": [{"userid": "u1", "level": "4"}, 17, {"name": "B", "level": 5}]},
        "dailyquestionbank": [{"que": "Q1", "ans": "A", "options1": "A"}]
    })");
    const auto m = Record<MultiPlayerUserData>(answer);
    EXPECT_TRUE(m.status);
    EXPECT_EQ(m.msg, "");
    EXPECT_FALSE(m.isBot);  // a string is no boolean: the default stays
    EXPECT_EQ(m.listData.roomname, "room-7");
    EXPECT_TRUE(m.listData.isPlay);
    ASSERT_EQ(m.listData.user.size(), 2u);  // the number entry is skipped
    EXPECT_EQ(m.listData.user[0].userid, "u1");
    EXPECT_EQ(m.listData.user[0].level, "4");
    EXPECT_EQ(m.listData.user[1].name, "B");
    EXPECT_EQ(m.listData.user[1].level, "");  // level is a JSON string in this record
    ASSERT_EQ(m.dailyquestionbank.size(), 1u);
    EXPECT_EQ(m.dailyquestionbank[0].que, "Q1");
    EXPECT_EQ(m.dailyquestionbank[0].options2, "");

    EXPECT_THROW(RecordOf<ListData>(answer, "missing"), FieldMissing);
    EXPECT_THROW(RecordOf<ListData>(answer, "status"), FieldMissing);
}

}  // namespace
}  // namespace kw::net
