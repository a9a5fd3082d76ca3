/*
 * Decides whether a token proves a player's identity, either locally against cached provider keys
 * or by asking the provider. verify picks the path from the token's shape; both paths end in a
 * VerifiedIdentity or in refused, which records the reason for the calling thread. The local path
 * takes its keys from keysFor, which calls fetchKeys when the cache is stale or lacks the wanted
 * key. The cached keys and their times are shared between threads and guarded by mutex_, while
 * settings, clock and fetcher stay as the constructor left them.
 */
#include "server/src/identity/provider_identity_verifier.hpp"

#include "server/src/log.hpp"

#include <openssl/evp.h>

#include <algorithm>
#include <chrono>

namespace kw::server {
namespace {

constexpr std::int64_t kUnknownKidCooldown = 30;

// One per thread, so that simultaneous calls to verify do not overwrite each other's reason.
thread_local std::string tLastRefusal;

std::optional<VerifiedIdentity> refused(const char* reason) {
    tLastRefusal = reason;
    Log::info("identity token refused", {{"reason", reason}});
    return std::nullopt;
}

std::string text(const nlohmann::json& object, const char* name) {
    auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A NumericDate claim; nothing when absent, and `bad` set when it is not a number.
std::optional<std::int64_t> date(const nlohmann::json& object, const char* name, bool& bad) {
    auto it = object.find(name);
    if (it == object.end()) return std::nullopt;
    if (!it->is_number()) {
        bad = true;
        return std::nullopt;
    }
    const double v = it->get<double>();
    // Written so that NaN fails too. The range keeps the cast defined and leaves ample room to add
    // the clock skew without overflow. A fraction of a second is cut off.
    if (!(v > -1e15 && v < 1e15)) {
        bad = true;
        return std::nullopt;
    }
    return static_cast<std::int64_t>(v);
}

// `aud` may be one string or an array of them; one match is enough. Elements that are not strings
// never match, and neither does an empty array.
bool namesClient(const nlohmann::json& value, const std::vector<std::string>& clientIds) {
    auto known = [&](const nlohmann::json& v) {
        return v.is_string() && std::find(clientIds.begin(), clientIds.end(),
                                          v.get<std::string>()) != clientIds.end();
    };
    if (value.is_array()) return std::any_of(value.begin(), value.end(), known);
    return known(value);
}

std::string base64(const std::string& bytes) {
    // EVP_EncodeBlock also writes a closing zero byte, hence the + 1: 4 bytes need 4 * 2 + 1 = 9,
    // and the resize below keeps 8.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()),
                                  static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

}  // namespace

std::int64_t keySetLifetime(const HttpsResponse& response) {
    std::int64_t seconds = 3600;
    if (auto it = response.headers.find("cache-control"); it != response.headers.end()) {
        std::string value = it->second;
        for (char& c : value) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (value.find("no-store") != std::string::npos ||
            value.find("no-cache") != std::string::npos)
            seconds = 0;
        if (const auto pos = value.find("max-age="); pos != std::string::npos) {
            std::int64_t v = 0;
            std::size_t i = pos + 8;
            bool digits = false;
            for (; i < value.size() && std::isdigit(static_cast<unsigned char>(value[i])); ++i) {
                // The cap keeps a long row of digits from overflowing: "max-age=99999999999" stops
                // at 1,000,000,000, and the clamp below makes that 86400.
                v = std::min<std::int64_t>(v * 10 + (value[i] - '0'), 1'000'000'000);
                digits = true;
            }
            if (digits) seconds = v;
        }
    }
    // The lower bound also covers a bare "no-store" or "max-age=0": without it each token would
    // cause a fetch.
    return std::clamp<std::int64_t>(seconds, 60, 86400);
}

ProviderIdentityVerifier::ProviderIdentityVerifier(IdentitySettings settings, Secret clientSecret,
                                                   Clock clock, Fetch fetch)
    : settings_(std::move(settings)),
      clientSecret_(std::move(clientSecret)),
      clock_(std::move(clock)),
      fetch_(std::move(fetch)) {
    // An empty std::function tests as false. Once both defaults are filled in, the other methods
    // can call clock_ and fetch_ without a check. No keys are fetched here; the first ID token
    // does that.
    if (!clock_) {
        clock_ = [] {
            return std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                .count();
        };
    }
    if (!fetch_) fetch_ = httpsFetch;
    limits_.caFile = settings_.caFile;
    limits_.timeout = std::chrono::milliseconds(settings_.timeoutMs);
    limits_.maxBodyBytes = settings_.maxDocumentBytes;
}

const std::string& ProviderIdentityVerifier::lastRefusal() {
    return tLastRefusal;
}

std::optional<VerifiedIdentity> ProviderIdentityVerifier::verify(const std::string& token) const {
    // Cleared first, so that after a success lastRefusal gives "" and not the reason of an earlier
    // token.
    tLastRefusal.clear();
    // The size bound comes before any decoding, signature check or request to the provider.
    if (token.empty() || token.size() > 8192) return refused("malformed");
    // A token with exactly two dots is treated as a JWT and is never sent for inspection, even if
    // its parts do not decode.
    if (std::count(token.begin(), token.end(), '.') == 2) {
        if (settings_.jwksUrl.empty()) return refused("no_keys");
        const auto jwt = splitJwt(token);
        if (!jwt) return refused("malformed");
        return verifyIdToken(*jwt);
    }
    if (settings_.introspectionUrl.empty()) return refused("no_inspection");
    return inspectAccessToken(token);
}

std::optional<VerifiedIdentity> ProviderIdentityVerifier::verifyIdToken(const JwtParts& jwt) const {
    const std::string alg = text(jwt.header, "alg");
    if (alg != "RS256" && alg != "ES256") return refused("algorithm");
    const std::string kid = text(jwt.header, "kid");
    bool verified = false;
    // A token without a kid is tried against each key of its algorithm; one with a kid, only
    // against keys of that id. keysFor returns a copy, so the signature checks run without the
    // lock.
    for (const PublicKey& key : keysFor(kid)) {
        if (key.alg != alg || (!kid.empty() && key.kid != kid)) continue;
        if (verifySignature(key, jwt.signingInput, jwt.signature)) {
            verified = true;
            break;
        }
    }
    // No claim is looked at before this point, since until the signature holds anyone could have
    // written them.
    if (!verified) return refused("signature");

    const nlohmann::json& claims = jwt.payload;
    if (text(claims, "iss") != settings_.issuer) return refused("issuer");
    // The contains check has to come first: on a const JSON object, operator[] must not be used
    // with an absent key.
    if (!claims.contains("aud") || !namesClient(claims["aud"], settings_.clientIds))
        return refused("audience");
    // With several audiences, the authorised party must be one of ours too.
    if (claims.contains("azp") && !namesClient(claims["azp"], settings_.clientIds))
        return refused("audience");
    const std::int64_t now = clock_();
    const std::int64_t skew = settings_.clockSkewSeconds;
    // date only sets this flag and never clears it, so one test covers all three claims. An absent
    // nbf or iat is fine; an absent exp is not.
    bool bad = false;
    const auto exp = date(claims, "exp", bad);
    const auto nbf = date(claims, "nbf", bad);
    const auto iat = date(claims, "iat", bad);
    if (bad || !exp) return refused("malformed");
    // The skew works in the token's favour at both ends. With a skew of 60, exp = 1000 is accepted
    // up to 1059 and refused from 1060, and nbf = 1000 is accepted from 940.
    if (now >= *exp + skew) return refused("expired");
    if (nbf && now + skew < *nbf) return refused("not_yet_valid");
    if (iat && now + skew < *iat) return refused("not_yet_valid");
    const std::string sub = text(claims, "sub");
    if (sub.empty() || sub.size() > 255) return refused("malformed");
    return VerifiedIdentity{sub, text(claims, "name")};
}

std::optional<VerifiedIdentity> ProviderIdentityVerifier::inspectAccessToken(
    const std::string& token) const {
    HttpsRequest request;
    request.method = "POST";
    request.url = settings_.introspectionUrl;
    request.headers["Content-Type"] = "application/x-www-form-urlencoded";
    // Both halves are form-encoded before they are joined, which turns a colon inside them into
    // %3A and leaves the joining colon as the only separator.
    request.headers["Authorization"] =
        "Basic " + base64(formEncode(settings_.introspectionClientId) + ":" +
                          formEncode(clientSecret_.reveal()));
    request.body = "token=" + formEncode(token) + "&token_type_hint=access_token";
    HttpsResponse response;
    try {
        response = fetch_(request, limits_);
    } catch (const std::exception& e) {
        Log::warn("token inspection failed",
                  {{"url", settings_.introspectionUrl}, {"error", e.what()}});
        // When the provider cannot be reached or answers badly, the token is refused; nothing is
        // accepted on an unclear answer.
        return refused("inspection_failed");
    }
    if (response.status != 200) {
        Log::warn("token inspection failed",
                  {{"url", settings_.introspectionUrl}, {"status", response.status}});
        return refused("inspection_failed");
    }
    const auto answer = nlohmann::json::parse(response.body, nullptr, false);
    if (!answer.is_object()) return refused("inspection_failed");
    // Only the JSON value true passes; the string "true" or the number 1 does not.
    if (!answer.contains("active") || answer["active"] != true) return refused("inactive");
    // The token must have been issued to this game: by client_id, else by audience.
    const bool ours =
        (answer.contains("client_id") && namesClient(answer["client_id"], settings_.clientIds)) ||
        (!answer.contains("client_id") && answer.contains("aud") &&
         namesClient(answer["aud"], settings_.clientIds));
    if (!ours) return refused("audience");
    // The issuer is compared only when both sides name one, since identitySettingsProblem demands
    // idp_issuer for the key set but not for inspection.
    if (!settings_.issuer.empty() && answer.contains("iss") &&
        text(answer, "iss") != settings_.issuer)
        return refused("issuer");
    bool bad = false;
    const auto exp = date(answer, "exp", bad);
    if (bad) return refused("malformed");
    // Unlike in an ID token, exp may be absent here, and the provider's `active` then decides
    // alone.
    if (exp && clock_() >= *exp + settings_.clockSkewSeconds) return refused("expired");
    const std::string sub = text(answer, "sub");
    if (sub.empty() || sub.size() > 255) return refused("malformed");
    std::string name = text(answer, "name");
    if (name.empty()) name = text(answer, "username");
    return VerifiedIdentity{sub, name};
}

std::vector<PublicKey> ProviderIdentityVerifier::keysFor(const std::string& kid) const {
    // Held during the fetch as well, so that threads arriving meanwhile wait and then use the new
    // keys instead of each fetching their own.
    std::lock_guard lock(mutex_);
    const std::int64_t now = clock_();
    // keysExpire_ starts at 0, so the first call fetches. The result of fetchKeys is not needed:
    // after a failure the previous keys are returned, and if there are none no signature verifies.
    if (now >= keysExpire_) {
        fetchKeys(now);
    } else {
        const bool known = kid.empty() || std::any_of(keys_.begin(), keys_.end(),
                                                      [&](auto& k) { return k.kid == kid; });
        if (!known && now - lastUnknownFetch_ >= kUnknownKidCooldown) {
            // Noted before the fetch, so a failed attempt counts too. After a refetch at 100, an
            // unknown kid at 129 gets the keys already held, and one at 130 fetches again.
            lastUnknownFetch_ = now;
            fetchKeys(now);
        }
    }
    return keys_;
}

bool ProviderIdentityVerifier::fetchKeys(std::int64_t now) const {
    HttpsRequest request;
    request.url = settings_.jwksUrl;
    try {
        const HttpsResponse response = fetch_(request, limits_);
        // Thrown so that a bad status takes the same path as a failed connection or a malformed
        // document.
        if (response.status != 200) throw HttpsError("status " + std::to_string(response.status));
        // Parsed into a local first: if parseKeySet throws, keys_ is still untouched.
        std::vector<PublicKey> keys = parseKeySet(response.body);
        keys_ = std::move(keys);
        keysExpire_ = now + keySetLifetime(response);
        Log::info("identity keys fetched", {{"url", settings_.jwksUrl},
                                            {"keys", keys_.size()},
                                            {"expires_in", keysExpire_ - now}});
        return true;
    } catch (const std::exception& e) {
        // The previous keys stay; the next token tries again, at most once a minute.
        keysExpire_ = now + 60;
        Log::warn("identity keys fetch failed", {{"url", settings_.jwksUrl}, {"error", e.what()}});
        return false;
    }
}

}  // namespace kw::server
