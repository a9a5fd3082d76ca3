// The production identity verifier against a local stand-in provider over TLS with a
// throwaway CA: ID tokens (RS256, ES256) checked against the published keys, the key set's
// caching and rotation, the bounds of a fetch, and access tokens checked by token inspection.
#include "server/src/identity/provider_identity_verifier.hpp"
#include "server/src/log.hpp"
#include "tests/server/identity/identity_stand_in.hpp"
#include "tests/server/support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

namespace kw::server {
namespace {

using kwtest::SigningKey;
using kwtest::StandInRequest;
using kwtest::StandInResponse;
using kwtest::TestPki;
using kwtest::TlsStandIn;
using nlohmann::json;

// The verifier under test takes its time from a callback that starts here, and claims() dates its
// tokens from the same number, so whether a token has expired never depends on the machine's
// clock.
constexpr std::int64_t kNow = 1'800'000'000;
constexpr const char* kIssuer = "https://idp.test";
constexpr const char* kClient = "kw-game";
constexpr const char* kSecret = "inspection-secret-42";

// Made once: RSA key generation is the slow part.
struct Keys {
    SigningKey rsa = SigningKey::rsa("rsa-1");
    SigningKey ec = SigningKey::ec("ec-1");
    SigningKey rotated = SigningKey::rsa("rsa-2");
    SigningKey stranger = SigningKey::rsa("rsa-1");  // same kid, not published
    TestPki pki = TestPki::make();
    TestPki otherPki = TestPki::make("Someone else's CA");
};
// The set is built on the first call and shared by the later tests of the same process. It is
// const because a change made by one test would reach the next one.
const Keys& keys() {
    static const Keys k;
    return k;
}

class ProviderVerifier : public ::testing::Test {
  protected:
    void SetUp() override {
        caFile = dir.write("ca.pem", keys().pki.caPem).string();
        published = {keys().rsa.jwk(), keys().ec.jwk()};
        standIn = std::make_unique<TlsStandIn>(
            keys().pki, [this](const StandInRequest& r) { return answer(r); });
        Log::setSink([this](const std::string& line) {
            std::lock_guard lock(logMutex);
            logLines += line + "\n";
        });
    }
    void TearDown() override {
        // The sink captures this fixture, so it has to be cleared before the fixture goes; a later
        // log line would otherwise write into destroyed members.
        Log::setSink({});
        // Nothing secret reaches the log: no token, no client secret.
        for (const auto& token : tokensUsed) EXPECT_EQ(logLines.find(token), std::string::npos);
        EXPECT_EQ(logLines.find(kSecret), std::string::npos);
    }

    StandInResponse answer(const StandInRequest& r) {
        std::lock_guard lock(mutex);
        if (r.target == "/jwks") {
            StandInResponse res;
            // The padding goes after the JSON text. Spaces there leave the document valid, so a
            // refusal of the padded answer comes from its size and not from a parse error.
            res.body = json{{"keys", published}}.dump() + padding;
            res.headers["Cache-Control"] = cacheControl;
            return res;
        }
        if (r.target == "/slow") return {.hang = true};
        if (r.target == "/introspect" && r.method == "POST") {
            // Client authentication: Basic base64("kw-server:" + secret).
            if (r.headers.count("authorization") == 0 ||
                r.headers.at("authorization") != "Basic a3ctc2VydmVyOmluc3BlY3Rpb24tc2VjcmV0LTQy")
                return {.status = 401, .body = R"({"error":"invalid_client"})"};
            const auto amp = r.body.find('&');
            // Skips the six characters of "token=" and stops before the next field: in
            // "token=good-token&..." the '&' is at 16, which gives substr(6, 10), "good-token".
            // Nothing is percent-decoded, so the token names used in the tests must need no
            // escaping.
            const std::string token = r.body.substr(6, amp - 6);
            auto it = accessTokens.find(token);
            // An unknown token is still a 200 answer, with "active" false. That keeps it apart
            // from the 401 above: the verifier reports the first as "inactive" and the second as
            // "inspection_failed".
            return {.body = it == accessTokens.end() ? R"({"active":false})" : it->second.dump()};
        }
        return {.status = 404, .body = "{}"};
    }

    IdentitySettings settings() const {
        IdentitySettings s;
        s.issuer = kIssuer;
        s.jwksUrl = standIn->url("/jwks");
        // This game's id stands second, so a token is accepted only if the verifier looks past the
        // first entry of the list.
        s.clientIds = {"other-app", kClient};
        s.introspectionUrl = standIn->url("/introspect");
        s.introspectionClientId = "kw-server";
        s.caFile = caFile;
        return s;
    }
    std::unique_ptr<ProviderIdentityVerifier> verifier(IdentitySettings s) {
        // The callback reads `now` at each call, so a test that advances `now` also moves the time
        // of a verifier it has already built. It holds `this`, so the verifier must not outlive
        // the fixture.
        return std::make_unique<ProviderIdentityVerifier>(std::move(s), Secret(kSecret),
                                                          [this] { return now.load(); });
    }
    std::unique_ptr<ProviderIdentityVerifier> verifier() { return verifier(settings()); }

    json claims(const std::string& sub = "user-7") const {
        return {{"iss", kIssuer}, {"aud", kClient},   {"sub", sub},
                {"name", "Asha"}, {"iat", kNow - 10}, {"exp", kNow + 3600}};
    }
    // Records the token as well as signing it, which is what lets TearDown search the log for it.
    // A token put together by hand has to be added to tokensUsed by the test.
    std::string signed_(const SigningKey& key, const json& payload, const json& header = {}) {
        std::string t = key.sign(payload, header);
        tokensUsed.push_back(t);
        return t;
    }
    void expectRefused(ProviderIdentityVerifier& v, const std::string& token,
                       const std::string& reason, const std::string& label) {
        EXPECT_FALSE(v.verify(token).has_value()) << label;
        // lastRefusal() is static and not tied to `v`, so it has to be read straight after the
        // verify it belongs to, before another call can replace the reason.
        EXPECT_EQ(ProviderIdentityVerifier::lastRefusal(), reason) << label;
    }

    kwtest::TempDir dir;
    std::string caFile;
    std::mutex mutex;
    json published;
    std::string cacheControl = "public, max-age=300";
    std::string padding;
    std::map<std::string, json> accessTokens;
    std::unique_ptr<TlsStandIn> standIn;
    std::atomic<std::int64_t> now{kNow};
    // Must not hold an empty string: find("") matches at position 0 of any log, and TearDown would
    // report a leak.
    std::vector<std::string> tokensUsed;
    std::mutex logMutex;
    std::string logLines;
};

TEST_F(ProviderVerifier, AcceptsIdTokensSignedWithPublishedRsaAndEcKeys) {
    auto v = verifier();
    for (const SigningKey* key : {&keys().rsa, &keys().ec}) {
        const auto id = v->verify(signed_(*key, claims()));
        ASSERT_TRUE(id.has_value()) << key->alg() << " " << ProviderIdentityVerifier::lastRefusal();
        EXPECT_EQ(id->userId, "user-7");
        EXPECT_EQ(id->name, "Asha");
    }
    // An audience list naming this game, and an expiry just inside the clock skew.
    json list = claims();
    list["aud"] = json::array({"someone", kClient});
    // Expired 30 s ago and still accepted, while the next test refuses a token 61 s past its
    // expiry. Together they pin the allowed skew between those two values.
    list["exp"] = kNow - 30;
    EXPECT_TRUE(v->verify(signed_(keys().rsa, list)).has_value());
    EXPECT_EQ(standIn->count("/jwks"), 1) << "the key set is fetched once and kept";
}

TEST_F(ProviderVerifier, RefusesForgedExpiredAndMisaddressedIdTokens) {
    auto v = verifier();
    // Copies the good claims and changes one field. A null value removes the field, so "no expiry"
    // and "no subject" test an absent claim and not one that is present as JSON null.
    auto with = [&](const char* field, json value) {
        json c = claims();
        if (value.is_null())
            c.erase(field);
        else
            c[field] = value;
        return c;
    };
    const std::string good = signed_(keys().rsa, claims());
    // The payload changed after signing: the "sub" of someone else.
    const auto dot1 = good.find('.'), dot2 = good.rfind('.');
    // The first piece keeps its closing dot and the last begins with its own, so only the middle
    // part is replaced. Header and signature stay those of the good token, and the signature no
    // longer fits the payload.
    const std::string tampered =
        good.substr(0, dot1 + 1) + base64UrlEncode(with("sub", "admin").dump()) + good.substr(dot2);
    // The closing dot leaves an empty third part, so the token still has the three parts of a JWT
    // and is refused for its algorithm, not as malformed.
    const std::string unsignedToken = base64UrlEncode(R"({"alg":"none","typ":"JWT"})") + "." +
                                      base64UrlEncode(claims().dump()) + ".";
    // Names a published kid and carries 32 bytes, the length of an HMAC-SHA-256, so the header's
    // algorithm is what has to get it refused.
    const std::string hs256 = base64UrlEncode(R"({"alg":"HS256","kid":"rsa-1"})") + "." +
                              base64UrlEncode(claims().dump()) + "." +
                              base64UrlEncode(std::string(32, 'k'));
    // The cases that alter a claim through signed_ use a published key, so the expected reason
    // points at the claim check and not at a bad signature. In the truncated case, four base64url
    // characters less take three bytes off the 256-byte RSA signature and leave 253.
    struct Case {
        std::string label, token, reason;
    } cases[] = {
        {"expired beyond the skew", signed_(keys().rsa, with("exp", kNow - 61)), "expired"},
        {"no expiry", signed_(keys().rsa, with("exp", nullptr)), "malformed"},
        {"not yet valid", signed_(keys().rsa, with("nbf", kNow + 120)), "not_yet_valid"},
        {"issued in the future", signed_(keys().ec, with("iat", kNow + 120)), "not_yet_valid"},
        {"wrong audience", signed_(keys().rsa, with("aud", "another-game")), "audience"},
        {"audience list without us", signed_(keys().ec, with("aud", json::array({"a", "b"}))),
         "audience"},
        {"wrong issuer", signed_(keys().rsa, with("iss", "https://evil.test")), "issuer"},
        {"no subject", signed_(keys().rsa, with("sub", nullptr)), "malformed"},
        {"wrong key under a published kid", signed_(keys().stranger, claims()), "signature"},
        {"ES256 header on the RSA key", signed_(keys().ec, claims(), {{"kid", "rsa-1"}}),
         "signature"},
        {"alg none", unsignedToken, "algorithm"},
        {"alg HS256", hs256, "algorithm"},
        {"tampered payload", tampered, "signature"},
        {"truncated signature", good.substr(0, good.size() - 4), "signature"},
        {"not a JWT", "a.b.c", "malformed"},
    };
    for (const auto& c : cases) expectRefused(*v, c.token, c.reason, c.label);
    tokensUsed.push_back(tampered);
}

TEST_F(ProviderVerifier, FollowsKeyRotationAndTheKeySetsCacheHeaders) {
    auto v = verifier();
    ASSERT_TRUE(v->verify(signed_(keys().rsa, claims())));
    ASSERT_EQ(standIn->count("/jwks"), 1);

    // The provider rotates: a token under the new kid makes one refetch, and is accepted.
    {
        // Pairs with the lock in answer(), so a fetch sees either the old key set or the new one,
        // never a mixture.
        std::lock_guard lock(mutex);
        published = {keys().rotated.jwk(), keys().ec.jwk()};
    }
    EXPECT_TRUE(v->verify(signed_(keys().rotated, claims())).has_value());
    EXPECT_EQ(standIn->count("/jwks"), 2);
    // Made-up key ids right after do not make the server fetch again.
    for (int i = 0; i < 5; ++i)
        expectRefused(*v, signed_(keys().rsa, claims(), {{"kid", "made-up-" + std::to_string(i)}}),
                      "signature", "unknown kid");
    EXPECT_EQ(standIn->count("/jwks"), 2);

    // The retired key is gone from the set fetched after max-age (300 s) passed, not before.
    now += 299;
    EXPECT_TRUE(v->verify(signed_(keys().ec, claims())).has_value());
    EXPECT_EQ(standIn->count("/jwks"), 2);
    // The second fetch was made at kNow, so its 300 s are still running at kNow + 299 and are over
    // at kNow + 301. The third fetch replaces the set, and the kid missing from it does not cause
    // a fourth.
    now += 2;
    expectRefused(*v, signed_(keys().rsa, claims()), "signature", "retired key");
    EXPECT_EQ(standIn->count("/jwks"), 3);
}

TEST_F(ProviderVerifier, KeySetLifetimeComesFromCacheControlWithinBounds) {
    auto lifetime = [](const char* header) {
        HttpsResponse r;
        if (header) r.headers["cache-control"] = header;
        return keySetLifetime(r);
    };
    EXPECT_EQ(lifetime("public, max-age=19507, must-revalidate"), 19507);
    EXPECT_EQ(lifetime(nullptr), 3600);
    EXPECT_EQ(lifetime("no-store"), 60);
    // Short lifetimes are raised to 60 s, or a tiny max-age would bring a fetch with nearly every
    // token. The next value is far above the 32-bit range and must come out as the upper bound of
    // one day, not wrap around.
    EXPECT_EQ(lifetime("max-age=5"), 60);
    EXPECT_EQ(lifetime("max-age=99999999999999"), 86400);
}

TEST_F(ProviderVerifier, FetchesKeysOnlyFromAVerifiedBoundedTlsAnswer) {
    // The token itself is good and each block below builds its own verifier, so the refusals come
    // from the key fetch. A failed fetch is reported as "signature", just like an unknown key; the
    // cause shows only in the log, which is why the log is checked at the end.
    const std::string token = signed_(keys().rsa, claims());
    // A stand-in whose certificate another CA signed is not trusted.
    {
        IdentitySettings s = settings();
        s.caFile = dir.write("other-ca.pem", keys().otherPki.caPem).string();
        expectRefused(*verifier(s), token, "signature", "untrusted CA");
        EXPECT_EQ(standIn->count("/jwks"), 0) << "the request never left the TLS handshake";
    }
    // The system's trust store does not know the throwaway CA either.
    {
        IdentitySettings s = settings();
        s.caFile.clear();
        expectRefused(*verifier(s), token, "signature", "system trust store");
    }
    // An address for another host name than the certificate's.
    {
        IdentitySettings s = settings();
        s.jwksUrl = "https://127.0.0.2:" + std::to_string(standIn->port()) + "/jwks";
        expectRefused(*verifier(s), token, "signature", "host name");
    }
    // A key set over the size bound.
    {
        padding = std::string(300 * 1024, ' ');
        expectRefused(*verifier(), token, "signature", "oversized key set");
        padding.clear();
    }
    // A provider that never answers: the fetch gives up at its deadline.
    {
        IdentitySettings s = settings();
        s.jwksUrl = standIn->url("/slow");
        s.timeoutMs = 200;
        expectRefused(*verifier(s), token, "signature", "no answer");
    }
    EXPECT_NE(logLines.find("identity keys fetch failed"), std::string::npos);
    EXPECT_NE(logLines.find("answer too large"), std::string::npos);
    EXPECT_NE(logLines.find("timed out"), std::string::npos);
}

TEST_F(ProviderVerifier, ChecksAccessTokensAtTheInspectionEndpoint) {
    accessTokens["good-token"] = {{"active", true},
                                  {"sub", "fb-123"},
                                  {"client_id", kClient},
                                  {"username", "Ravi"},
                                  {"exp", kNow + 600}};
    // Refused for its client_id, "spam-app". The token's own name matches an id in
    // settings().clientIds, but that plays no part in the check.
    accessTokens["other-app"] = {{"active", true}, {"sub", "fb-124"}, {"client_id", "spam-app"}};
    accessTokens["expired"] = {
        {"active", true}, {"sub", "fb-125"}, {"client_id", kClient}, {"exp", kNow - 600}};
    // Has "aud" in place of client_id and no "exp", and is accepted: either field can name the
    // game, and a missing expiry is no ground for refusal here, unlike in an ID token.
    accessTokens["by-audience"] = {{"active", true}, {"sub", "fb-126"}, {"aud", kClient}};
    accessTokens["no-subject"] = {{"active", true}, {"client_id", kClient}};
    // The token "expired" is not listed: it is spelled like a refusal reason, so a log line giving
    // that reason would count as a leaked token.
    tokensUsed = {"good-token", "other-app", "by-audience", "no-subject", "never-issued"};
    auto v = verifier();
    const auto id = v->verify("good-token");
    ASSERT_TRUE(id.has_value()) << ProviderIdentityVerifier::lastRefusal();
    EXPECT_EQ(id->userId, "fb-123");
    EXPECT_EQ(id->name, "Ravi");
    // value_or turns a refusal into an empty userId, which fails the comparison instead of
    // dereferencing an empty optional.
    EXPECT_EQ(v->verify("by-audience").value_or(VerifiedIdentity{}).userId, "fb-126");
    expectRefused(*v, "never-issued", "inactive", "unknown token");
    expectRefused(*v, "other-app", "audience", "another app's token");
    expectRefused(*v, "expired", "expired", "expired token");
    expectRefused(*v, "no-subject", "malformed", "no subject");
    // A wrong client secret is refused by the endpoint, and so is the token.
    auto wrongSecret = std::make_unique<ProviderIdentityVerifier>(settings(), Secret("nope"),
                                                                  [this] { return now.load(); });
    expectRefused(*wrongSecret, "good-token", "inspection_failed", "wrong client secret");
    // Without an inspection endpoint, an access token cannot be confirmed.
    IdentitySettings keysOnly = settings();
    keysOnly.introspectionUrl.clear();
    expectRefused(*verifier(keysOnly), "good-token", "no_inspection", "no endpoint");
}

// Fills the settings in step by step, so each check meets the gap left by the steps before it; the
// order of the lines matters.
TEST(IdentitySettings, NeedHttpsAddressesAnIssuerAndClientIds) {
    IdentitySettings s;
    // Blank settings are not a problem, yet they do not count as configured either, so the two
    // questions have to be asked separately.
    EXPECT_EQ(identitySettingsProblem(s), "");
    EXPECT_FALSE(s.configured());
    s.jwksUrl = "http://idp.test/jwks";
    EXPECT_NE(identitySettingsProblem(s), "");
    s.jwksUrl = "https://idp.test/jwks";
    EXPECT_NE(identitySettingsProblem(s), "");  // no issuer
    s.issuer = kIssuer;
    EXPECT_NE(identitySettingsProblem(s), "");  // no client id
    ASSERT_TRUE(applyIdentitySetting(s, "idp_client_ids", "a,,b", "test"));
    // The empty item between the two commas is dropped and does not become a client id.
    EXPECT_EQ(s.clientIds, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(identitySettingsProblem(s), "");
    s.introspectionUrl = "https://idp.test/introspect";
    EXPECT_NE(identitySettingsProblem(s), "");  // no client id at the endpoint
    // Three outcomes are kept apart: true for a setting that was applied, an exception for an
    // identity setting that is refused, and false for a name such as "port" that belongs
    // elsewhere.
    EXPECT_THROW(applyIdentitySetting(s, "idp_client_secret", "x", "flag"), ConfigError);
    EXPECT_THROW(applyIdentitySetting(s, "idp_timeout_ms", "0", "flag"), ConfigError);
    EXPECT_FALSE(applyIdentitySetting(s, "port", "1", "flag"));
}

}  // namespace
}  // namespace kw::server
