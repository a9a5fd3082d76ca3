#include <gtest/gtest.h>

#include "game/engine/Log.hpp"

namespace kw {
namespace {

struct Sink : platform::LogSink {
    std::vector<std::string> lines;
    void write(const std::string& line) override { lines.push_back(line); }
};

TEST(Log, SecretsNeverReachTheSink) {
    Sink sink;
    Log log(&sink);
    log.addSecret("EAAGm0PX4ZCpsBA");
    log.addSecret("abc");  // too short to register
    const struct {
        std::string in, out;
    } cases[] = {
        {"<color=yellow>Send = "
         "{\"profilepic\":\"https://g/1/picture?access_token=EAAG&x=1\"}</color>",
         "<color=yellow>Send = {\"profilepic\":\"https://g/1/picture?access_token=&x=1\"}</color>"},
        {"token EAAGm0PX4ZCpsBA here", "token  here"},
        {"plain abc line", "plain abc line"},
        {"end access_token=zzz", "end access_token="},
    };
    for (const auto& c : cases) log.write(c.in);
    ASSERT_EQ(sink.lines.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(sink.lines[i], cases[i].out);
    EXPECT_TRUE(log.contains("plain abc"));
}

TEST(Log, KeepsOnlyTheMostRecentLines) {
    Log log(nullptr, 3);
    for (int i = 0; i < 5; ++i) log.write(std::to_string(i));
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_EQ(log.lines().front(), "2");
}

}  // namespace
}  // namespace kw
