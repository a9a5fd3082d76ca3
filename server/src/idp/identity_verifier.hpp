#pragma once
// Confirms that an access token was issued by the identity provider for a user. The account
// handlers accept a social or game-platform identity only when its token is confirmed here.
#include <optional>
#include <string>
#include <vector>

namespace kw::server {

struct VerifiedIdentity {
    std::string userId;  // the identity at the provider
    std::string name;    // the name the provider knows
};

class IdentityVerifier {
  public:
    virtual ~IdentityVerifier() = default;
    // The identity the token proves, or nothing for an unknown, expired or malformed token.
    virtual std::optional<VerifiedIdentity> verify(const std::string& token) const = 0;
    // The friends of an identity at the provider (its "/me/friends"); nothing when the
    // provider does not tell.
    virtual std::optional<std::vector<VerifiedIdentity>> friendsOf(const std::string&) const {
        return std::nullopt;
    }
};

}  // namespace kw::server
