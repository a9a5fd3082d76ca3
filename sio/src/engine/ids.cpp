#include "engine/ids.hpp"

#include <openssl/rand.h>

#include <random>
#include <stdexcept>

#include "sio/engineio_codec.hpp"

namespace sio::engineio {

std::string randomId() {
    unsigned char bytes[15];
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        // RAND_bytes fails only when the system entropy source is unusable.
        std::random_device device;
        for (auto& b : bytes) b = static_cast<unsigned char>(device());
    }
    std::string id =
        base64Encode(std::string_view(reinterpret_cast<const char*>(bytes), sizeof bytes));
    for (auto& c : id) {
        if (c == '+') c = '-';
        if (c == '/') c = '_';
    }
    return id;
}

}  // namespace sio::engineio
