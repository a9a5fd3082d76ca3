#include "server/src/request_schema.hpp"
#include "server/src/token_bucket.hpp"

#include <gtest/gtest.h>

using namespace kw::server;
using nlohmann::json;

namespace {

struct Sample {
    std::string userid;
    std::string firetoken;
    std::int64_t coin = -1;
    std::int64_t level = -1;
    bool isBot = false;
    static const RequestSchema<Sample>& schema() {
        static const auto s =
            RequestSchema<Sample>()
                .text("userid", &Sample::userid, {.allowEmpty = false, .maxLength = 8})
                .text("firetoken", &Sample::firetoken, {.required = false, .maxLength = 16})
                .integer("coin", &Sample::coin, {.min = 0, .max = 1000})
                .integer("level", &Sample::level,
                         {.min = 1, .max = 99, .required = false, .fallback = 1})
                .flag("isBot", &Sample::isBot, {.required = false});
        return s;
    }
};

}  // namespace

TEST(RequestSchema, ReadsValidRequestsAndRefusesTheRest) {
    struct Case {
        const char* json;
        bool ok;
    };
    const Case cases[] = {
        {R"({"userid":"u1","coin":5})", true},
        {R"({"userid":"u1","coin":5,"firetoken":null,"extra":[1]})",
         true},  // unset text, unknown key
        {R"({"userid":"u1","coin":5,"firetoken":""})", true},
        {R"({"userid":"u1","coin":1000,"level":99,"isBot":true})", true},
        {R"({"coin":5})", false},              // missing
        {R"({"userid":"","coin":5})", false},  // empty where a value is needed
        {R"({"userid":null,"coin":5})", false},
        {R"({"userid":7,"coin":5})", false},            // wrong type
        {R"({"userid":"123456789","coin":5})", false},  // too long
        {R"({"userid":"u1","coin":"5"})", false},       // digits in a string
        {R"({"userid":"u1","coin":5.5})", false},
        {R"({"userid":"u1","coin":true})", false},
        {R"({"userid":"u1","coin":-1})", false},  // out of range
        {R"({"userid":"u1","coin":1001})", false},
        {R"({"userid":"u1","coin":18446744073709551615})", false},
        {R"({"userid":"u1","coin":-9223372036854775808})", false},
        {R"({"userid":"u1","coin":5,"level":0})", false},
        {R"({"userid":"u1","coin":5,"isBot":"true"})", false},  // a string is not a flag
        {R"({"userid":"u1","coin":5,"firetoken":{}})", false},
        {R"([])", false},
        {R"("text")", false},
    };
    for (const auto& c : cases) {
        Sample s;
        const std::string error = Sample::schema().read(json::parse(c.json), s);
        EXPECT_EQ(error.empty(), c.ok) << c.json << ": " << error;
    }
    Sample s;
    ASSERT_EQ(Sample::schema().read(json::parse(R"({"userid":"u1","coin":7,"firetoken":null})"), s),
              "");
    EXPECT_EQ(s.userid, "u1");
    EXPECT_EQ(s.coin, 7);
    EXPECT_EQ(s.level, 1);  // the fallback of an absent optional number
    EXPECT_EQ(s.firetoken, "");

    Sample nul;
    json withNul = {{"userid", std::string("a\0b", 3)}, {"coin", 1}};
    EXPECT_NE(Sample::schema().read(withNul, nul), "");
}

TEST(TokenBucket, AllowsABurstThenTheRefillRate) {
    using namespace std::chrono_literals;
    const auto t0 = TokenBucket::Clock::time_point{};
    TokenBucket bucket(3, 2, t0);
    EXPECT_TRUE(bucket.take(t0));
    EXPECT_TRUE(bucket.take(t0));
    EXPECT_TRUE(bucket.take(t0));
    EXPECT_FALSE(bucket.take(t0));
    EXPECT_FALSE(bucket.take(t0 + 400ms));  // 0.8 of a token
    EXPECT_TRUE(bucket.take(t0 + 500ms));
    EXPECT_FALSE(bucket.take(t0 + 500ms));
    // A long pause refills only up to the burst.
    int taken = 0;
    while (bucket.take(t0 + 1h)) ++taken;
    EXPECT_EQ(taken, 3);
}
