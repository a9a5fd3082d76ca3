#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sio/json.hpp"
#include "sio/result.hpp"

// Socket.IO v5 packets, carried as Engine.IO messages:
//   <type>[<attachments>-][<namespace>,][<ack id>][<json payload>]
// followed, for BINARY_EVENT and BINARY_ACK, by one binary Engine.IO message per attachment.
// Binary values inside the payload travel as {"_placeholder":true,"num":N}.
namespace sio::socketio {

enum class PacketType : std::uint8_t {
    Connect = 0,
    Disconnect = 1,
    Event = 2,
    Ack = 3,
    ConnectError = 4,
    BinaryEvent = 5,
    BinaryAck = 6,
};

struct Packet {
    PacketType type = PacketType::Event;
    std::string nsp = "/";
    std::optional<std::uint64_t> id;
    std::optional<Json> data;  // empty when the packet carries no payload
    bool operator==(const Packet&) const = default;
};

struct EncodedPacket {
    std::string text;
    std::vector<std::string> attachments;  // raw bytes, in placeholder order
};

// Encodes the packet. Binary values in data become placeholders and attachments; an EVENT or
// ACK holding any becomes BINARY_EVENT or BINARY_ACK. The packet's data is consumed. The text
// starts with prefix (an Engine.IO message passes "4" to get its frame in one allocation).
EncodedPacket encode(Packet&& packet, std::string_view prefix = {});
EncodedPacket encode(const Packet& packet, std::string_view prefix = {});

// Largest ack id accepted (ids are JavaScript numbers on the other side).
inline constexpr std::uint64_t kMaxAckId = (std::uint64_t{1} << 53) - 1;

struct DecoderLimits {
    std::size_t maxAttachments = 1000;
    std::size_t maxDepth = 64;
    // Largest packet in bytes: its text and all its attachments together (0: no limit).
    std::size_t maxPacketBytes = 0;
};

// Turns Engine.IO messages back into packets, reassembling binary packets from the binary
// messages that follow them. Never throws; any malformed input is an Error, after which the
// decoder is reset (the connection carrying it should be closed).
class Decoder {
  public:
    enum class Status { Complete, NeedsAttachment, Error };

    explicit Decoder(DecoderLimits limits = {}) : limits_(limits) {}

    Status addText(std::string_view message);
    Status addBinary(std::string_view message);

    // The packet completed by the last call that returned Complete.
    Packet take() { return std::move(packet_); }
    const std::string& error() const { return error_; }
    // The last Error was a limit (maxAttachments, maxPacketBytes), not malformed input.
    bool limitExceeded() const { return limitExceeded_; }
    bool reconstructing() const { return expected_ > 0; }
    // Memory held for a packet waiting for its attachments: its text and what came of them.
    std::size_t heldBytes() const { return expected_ > 0 ? held_ : 0; }
    void reset();

  private:
    Status fail(std::string message, bool limit = false);
    Status finish();

    DecoderLimits limits_;
    Packet packet_;
    std::size_t expected_ = 0;
    // A packet waiting for attachments keeps its JSON text (parsed again once they are all
    // in), not the parsed tree, which may take several times the text's size.
    std::string text_;
    std::vector<std::string> attachments_;
    std::size_t packetBytes_ = 0;  // text and attachments received, against maxPacketBytes
    std::size_t held_ = 0;
    std::string error_;
    bool limitExceeded_ = false;
};

// Validates the payload of a decoded packet the way the Socket.IO parser does: CONNECT takes
// an object, DISCONNECT none, CONNECT_ERROR a string or object, EVENT a non-empty array whose
// first element is an event name that is not reserved, ACK an array.
bool payloadValid(PacketType type, const std::optional<Json>& data);

}  // namespace sio::socketio
