/*
 * Decodes compact JWTs and published key sets, and checks signatures with OpenSSL. parseKeySet
 * turns each usable entry into a PublicKey bound to one algorithm, splitJwt yields the signed text
 * and the decoded signature, and verifySignature brings the two together. splitJwt only decodes:
 * its claims prove nothing until verifySignature has returned true for the same parts. Bad tokens
 * and keys show up as empty results or false, whereas a document that is no key set throws.
 */
#include "server/src/identity/jwt.hpp"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/ecdsa.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>

#include <stdexcept>

namespace kw::server {
namespace {

// The URL-safe alphabet has '-' and '_' where plain base64 has '+' and '/', so those two give -1
// like any other foreign character.
int base64UrlValue(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

struct BnFree {
    void operator()(BIGNUM* b) const { BN_free(b); }
};
using Bn = std::unique_ptr<BIGNUM, BnFree>;

Bn toBn(const std::string& bytes) {
    return Bn(BN_bin2bn(reinterpret_cast<const unsigned char*>(bytes.data()),
                        static_cast<int>(bytes.size()), nullptr));
}

// Any failed step leaves `key` null and the result empty. The OpenSSL free functions accept null,
// so one cleanup path serves success and failure. `bld` stays the caller's to free.
std::shared_ptr<EVP_PKEY> fromParams(const char* type, OSSL_PARAM_BLD* bld) {
    OSSL_PARAM* params = OSSL_PARAM_BLD_to_param(bld);
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_from_name(nullptr, type, nullptr);
    EVP_PKEY* key = nullptr;
    if (params && ctx && EVP_PKEY_fromdata_init(ctx) == 1)
        EVP_PKEY_fromdata(ctx, &key, EVP_PKEY_PUBLIC_KEY, params);
    EVP_PKEY_CTX_free(ctx);
    OSSL_PARAM_free(params);
    if (!key) return nullptr;
    // Copies of a PublicKey share this one OpenSSL key, which is freed with the last copy. A
    // caller can thus go on using a key after the set it came from has been replaced.
    return std::shared_ptr<EVP_PKEY>(key, EVP_PKEY_free);
}

// A member that is missing and one that is not a string both give "", so callers need a single
// check for the two.
std::string field(const nlohmann::json& jwk, const char* name) {
    auto it = jwk.find(name);
    return it != jwk.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::shared_ptr<EVP_PKEY> rsaKey(const nlohmann::json& jwk) {
    const auto n = base64UrlDecode(field(jwk, "n"));
    const auto e = base64UrlDecode(field(jwk, "e"));
    if (!n || !e || n->empty() || e->empty()) return nullptr;
    // Keys under 2048 bits are not trusted.
    std::size_t bytes = n->size();
    // Leading zero bytes add no strength and are not counted: 257 bytes that start with one zero
    // count as 256 and pass. The upper bound of 1024 bytes (8192 bits) limits what one signature
    // check can cost.
    for (std::size_t i = 0; i < n->size() && (*n)[i] == '\0'; ++i) --bytes;
    if (bytes < 256 || bytes > 1024) return nullptr;
    // The builder keeps pointers to these numbers until OSSL_PARAM_BLD_to_param copies them, so
    // both must live until fromParams has returned.
    Bn bn = toBn(*n), be = toBn(*e);
    OSSL_PARAM_BLD* bld = OSSL_PARAM_BLD_new();
    std::shared_ptr<EVP_PKEY> key;
    if (bld && bn && be && OSSL_PARAM_BLD_push_BN(bld, OSSL_PKEY_PARAM_RSA_N, bn.get()) == 1 &&
        OSSL_PARAM_BLD_push_BN(bld, OSSL_PKEY_PARAM_RSA_E, be.get()) == 1)
        key = fromParams("RSA", bld);
    OSSL_PARAM_BLD_free(bld);
    return key;
}

std::shared_ptr<EVP_PKEY> ecKey(const nlohmann::json& jwk) {
    if (field(jwk, "crv") != "P-256") return nullptr;
    const auto x = base64UrlDecode(field(jwk, "x"));
    const auto y = base64UrlDecode(field(jwk, "y"));
    if (!x || !y || x->size() != 32 || y->size() != 32) return nullptr;
    // The byte 4 marks an uncompressed point, 65 bytes in all: 1 + 32 + 32. A shorter coordinate
    // would move the border between x and y, hence the exact size check above.
    const std::string point = std::string(1, '\x04') + *x + *y;
    OSSL_PARAM_BLD* bld = OSSL_PARAM_BLD_new();
    std::shared_ptr<EVP_PKEY> key;
    if (bld &&
        OSSL_PARAM_BLD_push_utf8_string(bld, OSSL_PKEY_PARAM_GROUP_NAME, "prime256v1", 0) == 1 &&
        OSSL_PARAM_BLD_push_octet_string(bld, OSSL_PKEY_PARAM_PUB_KEY, point.data(),
                                         point.size()) == 1)
        key = fromParams("EC", bld);  // a point off the curve fails here
    OSSL_PARAM_BLD_free(bld);
    return key;
}

}  // namespace

std::optional<std::string> base64UrlDecode(const std::string& text) {
    std::string out;
    out.reserve(text.size() * 3 / 4);
    unsigned buffer = 0;
    int bits = 0;
    std::size_t end = text.size();
    while (end > 0 && text[end - 1] == '=') --end;
    // Proper padding is at most two characters.
    if (text.size() - end > 2) return std::nullopt;
    for (std::size_t i = 0; i < end; ++i) {
        const int v = base64UrlValue(text[i]);
        if (v < 0) return std::nullopt;
        buffer = (buffer << 6) | static_cast<unsigned>(v);
        bits += 6;
        // Four characters carry 24 bits and give three bytes. A tail of two characters (12 bits)
        // gives one byte and leaves 4 bits; a tail of three (18 bits) gives two and leaves 2.
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((buffer >> bits) & 0xff));
        }
    }
    if (bits >= 6) return std::nullopt;  // one stray character
    return out;
}

std::string base64UrlEncode(const std::string& bytes) {
    static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    unsigned buffer = 0;
    int bits = 0;
    for (unsigned char c : bytes) {
        buffer = (buffer << 8) | c;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out.push_back(table[(buffer >> bits) & 63]);
        }
    }
    // The last bits are filled up with zeros on the right: the single byte 0xff gives 63 and then
    // 48, which is "_w".
    if (bits > 0) out.push_back(table[(buffer << (6 - bits)) & 63]);
    return out;
}

std::vector<PublicKey> parseKeySet(const std::string& document) {
    // With exceptions switched off, bad JSON yields a discarded value, which is not an object and
    // so fails the next check.
    const auto doc = nlohmann::json::parse(document, nullptr, false);
    if (!doc.is_object() || !doc.contains("keys") || !doc["keys"].is_array())
        throw std::runtime_error("not a key set");
    std::vector<PublicKey> keys;
    for (const auto& jwk : doc["keys"]) {
        if (!jwk.is_object()) continue;
        const std::string use = field(jwk, "use");
        // `use` is optional in a key set, so a key without it counts as a signing key.
        if (!use.empty() && use != "sig") continue;
        const std::string kty = field(jwk, "kty");
        std::string alg = field(jwk, "alg");
        PublicKey k;
        k.kid = field(jwk, "kid");
        // A key that names no algorithm gets the one that fits its type, so that every key
        // returned is bound to exactly one.
        if (kty == "RSA" && (alg.empty() || alg == "RS256")) {
            k.alg = "RS256";
            k.key = rsaKey(jwk);
        } else if (kty == "EC" && (alg.empty() || alg == "ES256")) {
            k.alg = "ES256";
            k.key = ecKey(jwk);
        }
        // An entry that is unsupported or fails to build is skipped and does not spoil the others.
        // The list may therefore come back empty.
        if (k.key) keys.push_back(std::move(k));
    }
    return keys;
}

std::optional<JwtParts> splitJwt(const std::string& token) {
    const auto first = token.find('.');
    if (first == std::string::npos) return std::nullopt;
    const auto second = token.find('.', first + 1);
    // Exactly two dots are required, so a third one refuses the token.
    if (second == std::string::npos || token.find('.', second + 1) != std::string::npos)
        return std::nullopt;
    const auto header = base64UrlDecode(token.substr(0, first));
    const auto payload = base64UrlDecode(token.substr(first + 1, second - first - 1));
    const auto signature = base64UrlDecode(token.substr(second + 1));
    if (!header || !payload || !signature) return std::nullopt;
    JwtParts parts;
    parts.header = nlohmann::json::parse(*header, nullptr, false);
    parts.payload = nlohmann::json::parse(*payload, nullptr, false);
    if (!parts.header.is_object() || !parts.payload.is_object()) return std::nullopt;
    // Cut from the token as received, because the signature covers these exact characters; JSON
    // written out again could differ in spacing or order.
    parts.signingInput = token.substr(0, second);
    parts.signature = *signature;
    return parts;
}

// The algorithm comes from the key and never from the token's header, so a token cannot choose how
// it is checked.
bool verifySignature(const PublicKey& key, const std::string& input, const std::string& signature) {
    std::string der;
    if (key.alg == "ES256") {
        // JOSE carries r and s as two 32-byte numbers; OpenSSL wants DER.
        if (signature.size() != 64) return false;
        ECDSA_SIG* sig = ECDSA_SIG_new();
        BIGNUM* r =
            BN_bin2bn(reinterpret_cast<const unsigned char*>(signature.data()), 32, nullptr);
        BIGNUM* s =
            BN_bin2bn(reinterpret_cast<const unsigned char*>(signature.data()) + 32, 32, nullptr);
        // ECDSA_SIG_set0 takes over r and s only when it succeeds. From then on ECDSA_SIG_free
        // releases them as well; before that each has to be freed on its own.
        if (!sig || !r || !s || ECDSA_SIG_set0(sig, r, s) != 1) {
            BN_free(r);
            BN_free(s);
            ECDSA_SIG_free(sig);
            return false;
        }
        // A null `out` makes i2d_ECDSA_SIG allocate the buffer, which is why it is released with
        // OPENSSL_free. The length varies with r and s, up to 72 bytes.
        unsigned char* out = nullptr;
        const int len = i2d_ECDSA_SIG(sig, &out);
        ECDSA_SIG_free(sig);
        if (len <= 0) return false;
        der.assign(reinterpret_cast<char*>(out), static_cast<std::size_t>(len));
        OPENSSL_free(out);
    } else if (key.alg == "RS256") {
        der = signature;
    } else {
        return false;
    }
    EVP_MD_CTX* md = EVP_MD_CTX_new();
    // OpenSSL returns 0 for a mismatch and may return a negative number for an error, so only a
    // result of exactly 1 counts. With an RSA key the default padding is PKCS #1 v1.5, as RS256
    // needs.
    bool ok =
        md && EVP_DigestVerifyInit(md, nullptr, EVP_sha256(), nullptr, key.key.get()) == 1 &&
        EVP_DigestVerify(md, reinterpret_cast<const unsigned char*>(der.data()), der.size(),
                         reinterpret_cast<const unsigned char*>(input.data()), input.size()) == 1;
    EVP_MD_CTX_free(md);
    return ok;
}

}  // namespace kw::server
