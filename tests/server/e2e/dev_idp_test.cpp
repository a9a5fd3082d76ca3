// The development identity provider's HTTP side on a development server: sign-in, the Graph
// requests the game makes, and the pictures.
#include "tests/server/e2e/dev_server.hpp"
#include "tests/server/e2e/http_client.hpp"

#include <gtest/gtest.h>

#include <filesystem>

using namespace kwtest;
using nlohmann::json;

namespace {

// The fixture content with a picture for the identities.
std::string contentWithAvatar(const TempDir& dir) {
    const auto content = dir.path() / "content";
    std::filesystem::copy(std::string(KW_TEST_FIXTURES) + "/content", content,
                          std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(content / "pictures" / "bots");
    std::filesystem::copy_file(content / "pictures" / "flags" / "fr.png",
                               content / "pictures" / "bots" / "bot-01.png");
    return content.string();
}

}  // namespace

TEST(DevIdp, SignInAndTheGraphRequestsOfTheGame) {
    TempDir content;
    DevServer server({"--content", contentWithAvatar(content)});
    const auto port = server.port;

    const auto get = http(port, "GET", "/dev-idp/signin?name=Asha+K");
    ASSERT_EQ(get.status, 200) << get.body;
    EXPECT_EQ(get.header("cache-control"), "no-store");
    const json asha = json::parse(get.body);
    EXPECT_EQ(asha["name"], "Asha K");
    const auto posted = http(port, "POST", "/dev-idp/signin",
                             {{"Content-Type", "application/json"}}, R"({"name":"Asha K"})");
    ASSERT_EQ(posted.status, 200);
    EXPECT_EQ(json::parse(posted.body)["userId"], asha["userId"]) << "one name, one identity";
    const auto form = http(port, "POST", "/dev-idp/signin",
                           {{"Content-Type", "application/x-www-form-urlencoded"}}, "name=Bilal");
    ASSERT_EQ(form.status, 200);
    const json bilal = json::parse(form.body);

    const std::string token = asha["token"];
    for (const std::string& target : {"/dev-idp/graph/me?fields=name&access_token=" + token,
                                      "/dev-idp/graph//me?fields=name&access_token=" + token}) {
        const auto me = http(port, "GET", target);
        ASSERT_EQ(me.status, 200) << target;
        EXPECT_EQ(json::parse(me.body), (json{{"id", asha["userId"]}, {"name", "Asha K"}}));
    }
    const auto bearer =
        http(port, "GET", "/dev-idp/graph/me?fields=name", {{"Authorization", "Bearer " + token}});
    EXPECT_EQ(bearer.status, 200);

    const auto friends = http(port, "GET", "/dev-idp/graph/me/friends?access_token=" + token);
    ASSERT_EQ(friends.status, 200);
    EXPECT_EQ(json::parse(friends.body)["data"],
              (json::array({{{"id", bilal["userId"]}, {"name", "Bilal"}}})));

    const auto picture =
        http(port, "GET",
             "/dev-idp/graph/me/picture?type=square&height=128&width=128&access_token=" + token);
    ASSERT_EQ(picture.status, 200);
    EXPECT_EQ(picture.header("content-type"), "image/png");
    EXPECT_EQ(picture.body.substr(1, 3), "PNG");
    // The address the server keeps shows the picture without a token.
    const auto stored =
        http(port, "GET", "/dev-idp/graph/" + asha["userId"].get<std::string>() + "/picture");
    EXPECT_EQ(stored.status, 200);
    EXPECT_EQ(stored.body, picture.body);
}

TEST(DevIdp, RefusesBadNamesBadTokensAndUnknownPaths) {
    DevServer server;
    const auto port = server.port;
    struct Case {
        std::string method, target;
        int status;
    } cases[] = {
        {"GET", "/dev-idp/signin", 400},
        {"GET", "/dev-idp/signin?name=", 400},
        {"GET", "/dev-idp/signin?name=" + std::string(65, 'a'), 400},
        {"GET", "/dev-idp/signin?name=a%0Ab", 400},
        {"GET", "/dev-idp/signin?name=%zz", 400},
        {"DELETE", "/dev-idp/signin?name=a", 405},
        {"GET", "/dev-idp/graph/me?fields=name", 401},
        {"GET", "/dev-idp/graph/me?fields=name&access_token=devtok.forged", 401},
        {"GET", "/dev-idp/graph/me/friends", 401},
        {"GET", "/dev-idp/graph/me/picture", 401},
        {"POST", "/dev-idp/graph/me", 405},
        {"GET", "/dev-idp/graph/..%2F..%2Fetc/picture", 404},
        {"GET", "/dev-idp/graph/someone/picture", 404},
        {"GET", "/dev-idp/nothing", 404},
    };
    for (const auto& c : cases) {
        const auto r = http(port, c.method, c.target);
        EXPECT_EQ(r.status, c.status) << c.method << " " << c.target;
        if (r.status != 405) {
            EXPECT_TRUE(json::parse(r.body, nullptr, false).contains("error")) << c.target;
        }
    }
    // The fixture content has no avatar pictures: a well-formed id finds none.
    const auto someone = json::parse(http(port, "GET", "/dev-idp/signin?name=x").body);
    EXPECT_EQ(
        http(port, "GET", "/dev-idp/graph/" + someone["userId"].get<std::string>() + "/picture")
            .status,
        404);
}
