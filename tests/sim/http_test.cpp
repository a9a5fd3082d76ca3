// Scripted HTTP: answers by URL, pending requests completed by the test in any order,
// and picture downloads that fail unless the body is a picture.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "sim/SimFailure.hpp"
#include "sim/SimPlatform.hpp"

namespace kw::sim {
namespace {

TEST(SimHttp, PendingRequestsCompleteInTheTestsOrderOnTheNextDrain) {
    SimPlatform p;
    p.http.setAutoComplete(false);
    p.http.answer("http://a", SimHttpAnswer::ok("A"));
    p.http.answer("http://b", SimHttpAnswer::withStatus(500, "oops"));
    std::vector<std::string> seen;
    auto record = [&](platform::HttpResult r) {
        seen.push_back(std::to_string(r.status) + ":" + r.body + (r.ok() ? ":ok" : ""));
    };
    p.http.get("http://a", record);
    p.http.get("http://b", record);
    p.http.get("http://a", record);

    p.queue().drain();
    EXPECT_TRUE(seen.empty()) << "a request completed before the test completed it";
    EXPECT_EQ(p.http.pendingUrls(), (std::vector<std::string>{"http://a", "http://b", "http://a"}));

    p.http.complete("http://b");
    p.http.complete("http://a", SimHttpAnswer::ok("override"));
    EXPECT_TRUE(seen.empty()) << "a completion ran inside complete()";
    p.queue().drain();
    EXPECT_EQ(seen, (std::vector<std::string>{"500:oops", "200:override:ok"}));
    EXPECT_EQ(p.http.pendingUrls(), std::vector<std::string>{"http://a"});

    p.http.completeAll();
    p.queue().drain();
    EXPECT_EQ(seen.back(), "200:A:ok");
    EXPECT_THROW(p.http.complete("http://a"), SimFailure);
    EXPECT_EQ(p.http.requestCount("http://a"), 2);
}

TEST(SimHttp, PictureDownloadsYieldAPictureOnlyForAPictureAnswer) {
    struct Case {
        const char* name;
        std::optional<SimHttpAnswer> answer;  // none: unscripted URL
        bool picture;
    };
    const std::vector<Case> cases = {
        {"picture", SimHttpAnswer::image(64, 32), true},
        {"not a picture", SimHttpAnswer::notAPicture(), false},
        {"network error", SimHttpAnswer::networkError(), false},
        {"picture with error status", SimHttpAnswer{404, "", "", true, 8, 8}, false},
        {"unscripted", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SimPlatform p;
        const std::string url = "http://pics/x.png";
        if (c.answer) p.http.answer(url, *c.answer);
        std::optional<std::optional<platform::Image>> got;
        p.http.getImage(url, [&](std::optional<platform::Image> img) { got = img; });
        EXPECT_FALSE(got.has_value()) << c.name << ": completed inside the call";
        p.queue().drain();
        ASSERT_TRUE(got.has_value()) << c.name << ": never completed";
        EXPECT_EQ(got->has_value(), c.picture) << c.name;
        if (c.picture) {
            EXPECT_EQ(**got, SimHttpClient::imageFor(url, 64, 32));
            EXPECT_FALSE((*got)->empty());
        }
    }
}

}  // namespace
}  // namespace kw::sim
