// Socket.IO packets and attachments: the input is a sequence of messages separated by 0x00;
// a message starting with 0x01 is binary. Completed packets must re-encode and decode to the
// same packet.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "sio/socketio_codec.hpp"

namespace sp = sio::socketio;

namespace {

void checkRoundTrip(const sp::Packet& packet) {
    auto encoded = sp::encode(packet);
    sp::Decoder decoder;
    auto status = decoder.addText(encoded.text);
    for (const auto& a : encoded.attachments) {
        if (status != sp::Decoder::Status::NeedsAttachment) std::abort();
        status = decoder.addBinary(a);
    }
    if (status != sp::Decoder::Status::Complete) std::abort();
    sp::Packet back = decoder.take();
    // Placeholder objects sent by a peer decode to binaries; compare what was encoded.
    if (sp::encode(back).text != encoded.text) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    sp::Decoder decoder(sp::DecoderLimits{16, 32});
    while (true) {
        const auto end = input.find('\0');
        std::string_view message = input.substr(0, end);
        const bool binary = !message.empty() && message[0] == '\x01';
        if (binary) message.remove_prefix(1);
        const auto status = binary ? decoder.addBinary(message) : decoder.addText(message);
        if (status == sp::Decoder::Status::Complete) checkRoundTrip(decoder.take());
        if (end == std::string_view::npos) break;
        input.remove_prefix(end + 1);
    }
    return 0;
}
