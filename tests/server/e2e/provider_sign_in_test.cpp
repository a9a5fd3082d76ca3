// Sign-in on a production server (no --dev) with the identity provider's settings pointing at
// a local stand-in over TLS: ID tokens and access tokens are confirmed by the provider, an
// unconfirmed one is refused, and no token or secret reaches the server's log.
#include "tests/server/e2e/eio_client.hpp"
#include "tests/server/e2e/server_process.hpp"
#include "tests/server/identity/identity_stand_in.hpp"
#include "tests/server/support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>

using namespace kwtest;
using nlohmann::json;

namespace {

TEST(ProviderSignIn, ProductionServerConfirmsTokensWithTheProvider) {
    const SigningKey rsa = SigningKey::rsa("k1");
    const TestPki pki = TestPki::make();
    TempDir dir;
    const std::string ca = dir.write("ca.pem", pki.caPem).string();
    const std::string secret = "very-secret-client-secret";
    TlsStandIn idp(pki, [&](const StandInRequest& r) -> StandInResponse {
        if (r.target == "/keys") return {.body = json{{"keys", {rsa.jwk()}}}.dump()};
        if (r.target == "/inspect" && r.body.rfind("token=fb-access-1&", 0) == 0)
            return {.body = R"({"active":true,"sub":"fb-1","client_id":"kw-app","name":"Meera"})"};
        return {.body = R"({"active":false})"};
    });
    std::filesystem::copy_file(KW_KEYWORDS_FILE, dir.path() / "keywords.json");
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    ServerProcess server({"--port",
                          "0",
                          "--data",
                          dir.str() + "/data",
                          "--content",
                          std::string(KW_TEST_FIXTURES) + "/content",
                          "--keywords",
                          dir.str() + "/keywords.json",
                          "--idp-issuer",
                          "https://idp.test",
                          "--idp-jwks-url",
                          idp.url("/keys"),
                          "--idp-client-ids",
                          "kw-app",
                          "--idp-introspection-url",
                          idp.url("/inspect"),
                          "--idp-introspection-client-id",
                          "kw-server",
                          "--idp-ca-file",
                          ca},
                         {{"HOME", dir.str()}, {"KWELMORA_IDP_CLIENT_SECRET", secret}});
    const auto port = server.port();
    auto claims = [&](std::int64_t exp) {
        return json{{"iss", "https://idp.test"},
                    {"aud", "kw-app"},
                    {"sub", "g-42"},
                    {"name", "Kabir"},
                    {"exp", exp}};
    };
    const std::string idToken = rsa.sign(claims(now + 600));
    const std::string expired = rsa.sign(claims(now - 3600));

    EioClient first(port);
    first.emit("reqRegister", {{"userid", "g-42"},
                               {"name", ""},
                               {"type", "google"},
                               {"profilepic", ""},
                               {"token", idToken}});
    const json created = first.waitFor("resRegister");
    EXPECT_EQ(created["status"], true);
    EXPECT_EQ(created["data"]["name"], "Kabir");
    const std::string account = created["data"]["userid"];

    // The game platform's silent login names the server's id; the token proves the identity.
    EioClient again(port);
    again.emit("reqLogin", {{"userid", account}, {"token", idToken}});
    EXPECT_EQ(again.waitFor("resLogin")["data"]["userid"], account);

    EioClient late(port);
    late.emit("reqLogin", {{"userid", "g-42"}, {"token", expired}});
    const json refused = late.waitFor("resLogin");
    EXPECT_EQ(refused["status"], false);
    EXPECT_FALSE(refused.contains("data"));

    // An access token of the social network, confirmed by token inspection.
    EioClient social(port);
    social.emit("reqRegister", {{"userid", "fb-1"},
                                {"name", "Meera"},
                                {"type", "facebook"},
                                {"profilepic", ""},
                                {"token", "fb-access-1"}});
    EXPECT_EQ(social.waitFor("resRegister")["status"], true);
    social.emit("reqLogin", {{"userid", "fb-1"}, {"token", "fb-access-2"}});
    EXPECT_EQ(social.waitFor("resLogin")["status"], false);

    EXPECT_TRUE(server.waitForLog([](const json& l) {
        return l.value("msg", "") == "sign-in refused" && l.value("reason", "") == "unverified";
    }));
    const std::string log = server.logText();
    for (const std::string& s : {idToken, expired, secret, std::string("fb-access-1")})
        EXPECT_EQ(log.find(s), std::string::npos);
    EXPECT_EQ(log.find("no identity provider"), std::string::npos);
    if (::testing::Test::HasFailure()) std::cerr << log;
}

}  // namespace
