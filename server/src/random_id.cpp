#include "server/src/random_id.hpp"

#include <sys/random.h>

#include <cerrno>
#include <cstdint>
#include <stdexcept>

namespace kw::server {

void randomBytes(void* out, std::size_t size) {
    auto* p = static_cast<unsigned char*>(out);
    while (size > 0) {
        const ssize_t n = getrandom(p, size, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("getrandom failed");
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
}

std::string randomId128() {
    unsigned char bytes[16];
    randomBytes(bytes, sizeof bytes);
    static constexpr char hex[] = "0123456789abcdef";
    std::string id;
    id.reserve(32);
    for (unsigned char b : bytes) {
        id.push_back(hex[b >> 4]);
        id.push_back(hex[b & 0xf]);
    }
    return id;
}

std::string randomCode(std::size_t length) {
    static constexpr char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";  // 32 symbols
    std::string code;
    code.reserve(length);
    while (code.size() < length) {
        unsigned char b;
        randomBytes(&b, 1);
        code.push_back(alphabet[b & 31]);
    }
    return code;
}

}  // namespace kw::server
