#pragma once
// The identity verifier of a production server. An ID token (a signed JWT) is checked against
// the provider's published keys: RS256 or ES256 only, the key named by `kid`, the issuer, one
// of this game's client ids as audience, expiry and not-before within a small clock skew. Any
// other token is an access token, sent to the provider's token-inspection endpoint (RFC 7662),
// which must call it active, issued to one of this game's client ids and not expired.
//
// The key set is fetched over verified TLS, kept for as long as its Cache-Control max-age says
// (from one minute to one day; an hour without one), and fetched again once when a token names
// a key it does not hold (at most once in 30 seconds, so that made-up key ids cannot make the
// server hammer the provider). A failed fetch keeps the previous keys. Tokens are never logged.
#include "server/src/config.hpp"
#include "server/src/identity/https_fetch.hpp"
#include "server/src/identity/identity_settings.hpp"
#include "server/src/identity/jwt.hpp"
#include "server/src/idp/identity_verifier.hpp"

#include <cstdint>
#include <functional>
#include <mutex>

namespace kw::server {

class ProviderIdentityVerifier : public IdentityVerifier {
  public:
    // Seconds since the Unix epoch; the system clock unless a test passes its own.
    using Clock = std::function<std::int64_t()>;
    // Fetches a document; httpsFetch unless a test passes its own.
    using Fetch = std::function<HttpsResponse(const HttpsRequest&, const HttpsLimits&)>;

    ProviderIdentityVerifier(IdentitySettings settings, Secret clientSecret, Clock clock = {},
                             Fetch fetch = {});

    std::optional<VerifiedIdentity> verify(const std::string& token) const override;

    // Why the last token was refused, for the log and the tests ("expired", "audience", ...).
    // Per thread.
    static const std::string& lastRefusal();

  private:
    std::optional<VerifiedIdentity> verifyIdToken(const JwtParts& jwt) const;
    std::optional<VerifiedIdentity> inspectAccessToken(const std::string& token) const;
    // The keys, fetched first when they are stale or when `kid` is unknown and may be refetched.
    std::vector<PublicKey> keysFor(const std::string& kid) const;
    bool fetchKeys(std::int64_t now) const;  // under mutex_

    IdentitySettings settings_;
    Secret clientSecret_;
    Clock clock_;
    Fetch fetch_;
    HttpsLimits limits_;

    mutable std::mutex mutex_;
    mutable std::vector<PublicKey> keys_;
    mutable std::int64_t keysExpire_ = 0;                 // when the key set is stale
    mutable std::int64_t lastUnknownFetch_ = -1'000'000;  // the last refetch for an unknown kid
};

// The Cache-Control max-age of an answer in seconds, clamped to [60, 86400]; 3600 without one.
std::int64_t keySetLifetime(const HttpsResponse& response);

}  // namespace kw::server
