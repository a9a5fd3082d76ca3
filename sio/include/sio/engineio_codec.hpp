#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sio/result.hpp"

// Engine.IO v4 packets: a type digit followed by the data. Over WebSocket one packet is one
// frame (a binary message is a binary frame holding the raw bytes). Over HTTP long-polling
// packets are joined by the record separator 0x1e and a binary message is "b" + base64.
namespace sio::engineio {

enum class PacketType : std::uint8_t {
    Open = 0,
    Close = 1,
    Ping = 2,
    Pong = 3,
    Message = 4,
    Upgrade = 5,
    Noop = 6,
};

inline constexpr char kRecordSeparator = '\x1e';

struct Packet {
    PacketType type = PacketType::Message;
    bool binary = false;  // only for Message: data holds raw bytes
    std::string data;

    static Packet text(std::string d) { return {PacketType::Message, false, std::move(d)}; }
    static Packet bytes(std::string d) { return {PacketType::Message, true, std::move(d)}; }
    static Packet of(PacketType t, std::string d = {}) { return {t, false, std::move(d)}; }
    bool operator==(const Packet&) const = default;
};

// The content of a WebSocket frame for the packet (text frame unless packet.binary).
std::string encodeFrame(const Packet& packet);
// A WebSocket frame back into a packet.
Result<Packet> decodeFrame(std::string_view frame, bool binary);

// Appends the packet to a long-polling payload, adding the separator when needed.
void appendToPayload(std::string& payload, const Packet& packet);
std::string encodePayload(const std::vector<Packet>& packets);
// Splits a long-polling payload. Rejects an empty payload, empty records, unknown types,
// bad base64 and more than maxPackets records.
Result<std::vector<Packet>> decodePayload(std::string_view payload, std::size_t maxPackets = 10000);

std::string base64Encode(std::string_view bytes);
void base64Append(std::string& out, std::string_view bytes);
Result<std::string> base64Decode(std::string_view text);

}  // namespace sio::engineio
