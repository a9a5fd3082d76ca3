#pragma once
// Signed JSON Web Tokens (compact form) and the JSON Web Key sets that providers publish:
// RS256 (RSA PKCS #1 v1.5 with SHA-256) and ES256 (ECDSA on P-256 with SHA-256) only. Every
// other algorithm, "none" included, is refused.
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

typedef struct evp_pkey_st EVP_PKEY;

namespace kw::server {

struct PublicKey {
    std::string kid;
    std::string alg;  // "RS256" or "ES256", the only one the key is used with
    std::shared_ptr<EVP_PKEY> key;
};

// The RS256 and ES256 signing keys of a JWKS document; keys of other types, curves or uses
// are left out. Throws std::runtime_error for a document that is not a key set.
std::vector<PublicKey> parseKeySet(const std::string& document);

struct JwtParts {
    nlohmann::json header, payload;
    std::string signingInput;  // base64url(header) "." base64url(payload)
    std::string signature;     // decoded
};

// Splits and decodes a compact JWT; nothing when it is not three base64url parts whose first
// two are JSON objects.
std::optional<JwtParts> splitJwt(const std::string& token);

// Whether `signature` over `input` verifies with `key` under the key's algorithm.
bool verifySignature(const PublicKey& key, const std::string& input, const std::string& signature);

// base64url without padding (padding is accepted when decoding); nothing for bad input.
std::optional<std::string> base64UrlDecode(const std::string& text);
std::string base64UrlEncode(const std::string& bytes);

}  // namespace kw::server
