#pragma once
// The development identity provider: a sign-in by a chosen name issues an access token, and
// the token proves that name's identity to the account handlers. The identity of a name is
// the same on every run (derived from the name), so a player signing in again by the same
// name reaches the same account; tokens live in memory until the process ends. Only the
// tokens' SHA-256 digests are kept.
#include "server/src/idp/identity_verifier.hpp"

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace kw::server {

struct IssuedToken {
    std::string userId;
    std::string name;
    std::string token;
};

class DevIdentityProvider : public IdentityVerifier {
  public:
    // At most `capacity` tokens are valid at once; the oldest give way first.
    explicit DevIdentityProvider(std::size_t capacity = 10000) : capacity_(capacity) {}

    // Issues a token for `name` (1 to 64 bytes of UTF-8 without control characters);
    // throws std::invalid_argument for another name.
    IssuedToken signIn(const std::string& name);

    std::optional<VerifiedIdentity> verify(const std::string& token) const override;

    // Everyone who signed in during this run, in the order of their first sign-in.
    std::vector<VerifiedIdentity> identities() const;
    // Everyone else who signed in during this run (what "/me/friends" answers).
    std::optional<std::vector<VerifiedIdentity>> friendsOf(
        const std::string& userId) const override;

    // The user id the name signs in as.
    static std::string userIdOf(const std::string& name);
    // Why `name` cannot sign in, or "".
    static std::string checkName(const std::string& name);

  private:
    std::size_t capacity_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, VerifiedIdentity> byDigest_;
    std::deque<std::string> order_;  // digests, oldest first
    std::vector<VerifiedIdentity> people_;
};

// The lower-case hex SHA-256 digest of `text`.
std::string digestHex(const std::string& text);

}  // namespace kw::server
