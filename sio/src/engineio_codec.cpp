#include "sio/engineio_codec.hpp"

#include <array>

namespace sio::engineio {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<std::int8_t, 256> makeReverse() {
    std::array<std::int8_t, 256> table{};
    for (auto& v : table) v = -1;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}
constexpr auto kReverse = makeReverse();

bool typeFromChar(char c, PacketType& type) {
    if (c < '0' || c > '6') return false;
    type = static_cast<PacketType>(c - '0');
    return true;
}

Result<Packet> decodeTextPacket(std::string_view text) {
    if (text.empty()) return Result<Packet>::failure("empty packet");
    Packet packet;
    if (!typeFromChar(text[0], packet.type)) return Result<Packet>::failure("unknown packet type");
    packet.data.assign(text.substr(1));
    return packet;
}

}  // namespace

void base64Append(std::string& out, std::string_view bytes) {
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    const std::size_t start = out.size();
    out.resize(start + (n + 2) / 3 * 4);
    char* dst = out.data() + start;
    std::size_t i = 0;
    for (; i + 3 <= n; i += 3) {
        const unsigned v = (in[i] << 16) | (in[i + 1] << 8) | in[i + 2];
        *dst++ = kAlphabet[(v >> 18) & 63];
        *dst++ = kAlphabet[(v >> 12) & 63];
        *dst++ = kAlphabet[(v >> 6) & 63];
        *dst++ = kAlphabet[v & 63];
    }
    if (i < n) {
        unsigned v = in[i] << 16;
        if (i + 1 < n) v |= in[i + 1] << 8;
        *dst++ = kAlphabet[(v >> 18) & 63];
        *dst++ = kAlphabet[(v >> 12) & 63];
        *dst++ = i + 1 < n ? kAlphabet[(v >> 6) & 63] : '=';
        *dst++ = '=';
    }
}

std::string base64Encode(std::string_view bytes) {
    std::string out;
    base64Append(out, bytes);
    return out;
}

Result<std::string> base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return Result<std::string>::failure("base64 length");
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') ++padding;
    if (text.size() >= 2 && text[text.size() - 2] == '=') ++padding;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int v[4];
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + k];
            if (c == '=' && last && k >= 4 - static_cast<int>(padding)) {
                v[k] = 0;
                continue;
            }
            v[k] = kReverse[static_cast<unsigned char>(c)];
            if (v[k] < 0) return Result<std::string>::failure("base64 character");
        }
        const unsigned triple = (v[0] << 18) | (v[1] << 12) | (v[2] << 6) | v[3];
        out.push_back(static_cast<char>((triple >> 16) & 0xff));
        if (!(last && padding >= 2)) out.push_back(static_cast<char>((triple >> 8) & 0xff));
        if (!(last && padding >= 1)) out.push_back(static_cast<char>(triple & 0xff));
    }
    return out;
}

std::string encodeFrame(const Packet& packet) {
    if (packet.binary) return packet.data;
    std::string out;
    out.reserve(packet.data.size() + 1);
    out.push_back(static_cast<char>('0' + static_cast<int>(packet.type)));
    out.append(packet.data);
    return out;
}

Result<Packet> decodeFrame(std::string_view frame, bool binary) {
    if (binary) return Packet::bytes(std::string(frame));
    return decodeTextPacket(frame);
}

void appendToPayload(std::string& payload, const Packet& packet) {
    if (!payload.empty()) payload.push_back(kRecordSeparator);
    if (packet.binary) {
        payload.push_back('b');
        base64Append(payload, packet.data);
        return;
    }
    payload.push_back(static_cast<char>('0' + static_cast<int>(packet.type)));
    payload.append(packet.data);
}

std::string encodePayload(const std::vector<Packet>& packets) {
    std::string out;
    for (const auto& p : packets) appendToPayload(out, p);
    return out;
}

Result<std::vector<Packet>> decodePayload(std::string_view payload, std::size_t maxPackets) {
    using R = Result<std::vector<Packet>>;
    if (payload.empty()) return R::failure("empty payload");
    std::vector<Packet> packets;
    std::size_t pos = 0;
    while (true) {
        const std::size_t end = payload.find(kRecordSeparator, pos);
        const std::string_view record =
            payload.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        if (packets.size() >= maxPackets) return R::failure("too many packets");
        if (!record.empty() && record[0] == 'b') {
            auto bytes = base64Decode(record.substr(1));
            if (!bytes) return R::failure(bytes.error());
            packets.push_back(Packet::bytes(std::move(bytes.value())));
        } else {
            auto packet = decodeTextPacket(record);
            if (!packet) return R::failure(packet.error());
            packets.push_back(std::move(packet.value()));
        }
        if (end == std::string_view::npos) break;
        pos = end + 1;
    }
    return packets;
}

}  // namespace sio::engineio
