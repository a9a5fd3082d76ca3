#include "server/src/idp/dev_identity_provider.hpp"

#include "server/src/random_id.hpp"

#include <openssl/evp.h>

#include <algorithm>
#include <stdexcept>

namespace kw::server {

std::string digestHex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr);
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out.push_back(hex[digest[i] >> 4]);
        out.push_back(hex[digest[i] & 0xf]);
    }
    return out;
}

std::string DevIdentityProvider::checkName(const std::string& name) {
    if (name.empty()) return "the name is empty";
    if (name.size() > 64) return "the name is longer than 64 bytes";
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f) return "the name holds a control character";
    // Well-formed UTF-8 only.
    for (std::size_t i = 0; i < name.size();) {
        const auto c = static_cast<unsigned char>(name[i]);
        const std::size_t n = c < 0x80           ? 1
                              : (c >> 5) == 0x6  ? 2
                              : (c >> 4) == 0xe  ? 3
                              : (c >> 3) == 0x1e ? 4
                                                 : 0;
        if (n == 0 || i + n > name.size()) return "the name is not UTF-8";
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(name[i + k]) >> 6) != 0x2)
                return "the name is not UTF-8";
        i += n;
    }
    return {};
}

std::string DevIdentityProvider::userIdOf(const std::string& name) {
    return "dev" + digestHex("kwelmora dev identity\n" + name).substr(0, 16);
}

IssuedToken DevIdentityProvider::signIn(const std::string& name) {
    if (const std::string why = checkName(name); !why.empty()) throw std::invalid_argument(why);
    IssuedToken issued{userIdOf(name), name, "devtok." + randomId128() + randomId128()};
    const std::string digest = digestHex(issued.token);
    std::lock_guard lock(mutex_);
    byDigest_[digest] = VerifiedIdentity{issued.userId, name};
    order_.push_back(digest);
    while (order_.size() > capacity_) {
        byDigest_.erase(order_.front());
        order_.pop_front();
    }
    const bool known = std::any_of(people_.begin(), people_.end(), [&](const VerifiedIdentity& p) {
        return p.userId == issued.userId;
    });
    if (!known) people_.push_back(VerifiedIdentity{issued.userId, name});
    return issued;
}

std::optional<VerifiedIdentity> DevIdentityProvider::verify(const std::string& token) const {
    if (token.empty() || token.size() > 256) return std::nullopt;
    const std::string digest = digestHex(token);
    std::lock_guard lock(mutex_);
    auto it = byDigest_.find(digest);
    if (it == byDigest_.end()) return std::nullopt;
    return it->second;
}

std::vector<VerifiedIdentity> DevIdentityProvider::identities() const {
    std::lock_guard lock(mutex_);
    return people_;
}

std::optional<std::vector<VerifiedIdentity>> DevIdentityProvider::friendsOf(
    const std::string& userId) const {
    std::lock_guard lock(mutex_);
    std::vector<VerifiedIdentity> out;
    for (const auto& person : people_)
        if (person.userId != userId) out.push_back(person);
    return out;
}

}  // namespace kw::server
