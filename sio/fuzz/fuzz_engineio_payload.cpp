// Engine.IO payloads and frames: decoding never fails badly, and what decodes re-encodes to
// something that decodes to the same packets.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "sio/engineio_codec.hpp"

namespace eio = sio::engineio;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    auto packets = eio::decodePayload(input, 1000);
    if (packets) {
        const auto again = eio::decodePayload(eio::encodePayload(*packets), 1000);
        if (!again || *again != *packets) std::abort();
    }
    for (bool binary : {false, true}) {
        auto frame = eio::decodeFrame(input, binary);
        if (frame) {
            const auto back = eio::decodeFrame(eio::encodeFrame(*frame), frame->binary);
            if (!back || *back != *frame) std::abort();
        }
    }
    auto bytes = eio::base64Decode(input);
    if (bytes && eio::base64Encode(*bytes) != input) {
        // Only canonical padding round-trips; a decoded value must at least encode and decode.
        auto again = eio::base64Decode(eio::base64Encode(*bytes));
        if (!again || *again != *bytes) std::abort();
    }
    return 0;
}
