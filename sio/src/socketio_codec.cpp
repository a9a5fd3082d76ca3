#include "sio/socketio_codec.hpp"

#include <array>
#include <charconv>

namespace sio::socketio {

namespace {

constexpr std::array<std::string_view, 6> kReservedEvents = {
    "connect", "connect_error", "disconnect", "disconnecting", "newListener", "removeListener"};

bool isPlaceholder(const Json& v) {
    if (!v.is_object() || v.size() != 2) return false;
    const auto ph = v.find("_placeholder");
    const auto num = v.find("num");
    return ph != v.end() && num != v.end() && ph->is_boolean() && ph->get<bool>();
}

void extractBinaries(Json& v, std::vector<std::string>& out) {
    if (v.is_binary()) {
        const auto& bytes = v.get_binary();
        std::string raw(bytes.begin(), bytes.end());
        v = Json{{"_placeholder", true}, {"num", out.size()}};
        out.push_back(std::move(raw));
    } else if (v.is_array() || v.is_object()) {
        for (auto& child : v) extractBinaries(child, out);
    }
}

bool hasBinary(const Json& v) {
    if (v.is_binary()) return true;
    if (v.is_array() || v.is_object()) {
        for (const auto& child : v)
            if (hasBinary(child)) return true;
    }
    return false;
}

// Replaces placeholders by the attachments; false when one points nowhere.
bool insertBinaries(Json& v, std::vector<std::string>& attachments) {
    if (isPlaceholder(v)) {
        const Json& num = v["num"];
        if (!num.is_number_unsigned() && !num.is_number_integer()) return false;
        if (num.is_number_integer() && num.get<std::int64_t>() < 0) return false;
        const auto index = num.get<std::uint64_t>();
        if (index >= attachments.size()) return false;
        const auto& raw = attachments[index];
        v = Json::binary(Json::binary_t::container_type(raw.begin(), raw.end()));
        return true;
    }
    if (v.is_array() || v.is_object()) {
        for (auto& child : v)
            if (!insertBinaries(child, attachments)) return false;
    }
    return true;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A held string and its record: its heap block (with the allocator's overhead) and the
// string object in its array.
std::size_t heldCost(const std::string& s) {
    return s.capacity() + 16 + sizeof(std::string);
}

}  // namespace

bool payloadValid(PacketType type, const std::optional<Json>& data) {
    switch (type) {
        case PacketType::Connect:
            return !data || data->is_object();
        case PacketType::Disconnect:
            return !data;
        case PacketType::ConnectError:
            return !data || data->is_string() || data->is_object();
        case PacketType::Event:
        case PacketType::BinaryEvent: {
            if (!data || !data->is_array() || data->empty()) return false;
            const Json& name = data->front();
            if (name.is_number()) return true;
            if (!name.is_string()) return false;
            const auto& s = name.get_ref<const std::string&>();
            for (auto reserved : kReservedEvents)
                if (s == reserved) return false;
            return true;
        }
        case PacketType::Ack:
        case PacketType::BinaryAck:
            return data && data->is_array();
    }
    return false;
}

EncodedPacket encode(Packet&& packet, std::string_view prefix) {
    EncodedPacket out;
    if (packet.data &&
        (packet.type == PacketType::Event || packet.type == PacketType::Ack ||
         packet.type == PacketType::BinaryEvent || packet.type == PacketType::BinaryAck)) {
        if (hasBinary(*packet.data)) extractBinaries(*packet.data, out.attachments);
        if (!out.attachments.empty()) {
            if (packet.type == PacketType::Event) packet.type = PacketType::BinaryEvent;
            if (packet.type == PacketType::Ack) packet.type = PacketType::BinaryAck;
        } else {
            if (packet.type == PacketType::BinaryEvent) packet.type = PacketType::Event;
            if (packet.type == PacketType::BinaryAck) packet.type = PacketType::Ack;
        }
    }
    std::string& s = out.text;
    s.append(prefix);
    s.push_back(static_cast<char>('0' + static_cast<int>(packet.type)));
    if (packet.type == PacketType::BinaryEvent || packet.type == PacketType::BinaryAck) {
        s.append(std::to_string(out.attachments.size()));
        s.push_back('-');
    }
    if (!packet.nsp.empty() && packet.nsp != "/") {
        if (packet.nsp.front() != '/') s.push_back('/');
        s.append(packet.nsp);
        s.push_back(',');
    }
    if (packet.id) s.append(std::to_string(*packet.id));
    if (packet.data) {
        // Serialize straight into the frame.
        auto adapter = nlohmann::detail::output_adapter<char>(s);
        nlohmann::detail::serializer<Json> serializer(adapter, ' ', Json::error_handler_t::replace);
        serializer.dump(*packet.data, false, false, 0);
    }
    return out;
}

EncodedPacket encode(const Packet& packet, std::string_view prefix) {
    Packet copy = packet;
    return encode(std::move(copy), prefix);
}

void Decoder::reset() {
    packet_ = Packet{};
    expected_ = 0;
    std::string().swap(text_);
    std::vector<std::string>().swap(attachments_);
    packetBytes_ = 0;
    held_ = 0;
}

Decoder::Status Decoder::fail(std::string message, bool limit) {
    reset();
    error_ = std::move(message);
    limitExceeded_ = limit;
    return Status::Error;
}

Decoder::Status Decoder::finish() {
    const bool binary =
        packet_.type == PacketType::BinaryEvent || packet_.type == PacketType::BinaryAck;
    if (!text_.empty()) {
        // Parsed once already when the text came: it parses again.
        Json data;
        if (!parseJson(text_, data, limits_.maxDepth)) return fail("invalid payload");
        packet_.data = std::move(data);
    }
    // Placeholders only mean something in binary packets; elsewhere they are plain objects.
    if (binary && packet_.data && !insertBinaries(*packet_.data, attachments_))
        return fail("attachment placeholder out of range");
    expected_ = 0;
    std::string().swap(text_);
    std::vector<std::string>().swap(attachments_);
    packetBytes_ = 0;
    held_ = 0;
    return Status::Complete;
}

Decoder::Status Decoder::addText(std::string_view str) {
    if (expected_ > 0) return fail("text message while waiting for attachments");
    packet_ = Packet{};
    attachments_.clear();
    if (str.empty()) return fail("empty packet");
    if (limits_.maxPacketBytes > 0 && str.size() > limits_.maxPacketBytes)
        return fail("packet too large", true);
    const char t = str[0];
    if (t < '0' || t > '6') return fail("unknown packet type");
    packet_.type = static_cast<PacketType>(t - '0');
    std::size_t i = 1;

    std::size_t attachments = 0;
    const bool binary =
        packet_.type == PacketType::BinaryEvent || packet_.type == PacketType::BinaryAck;
    if (binary) {
        const std::size_t start = i;
        while (i < str.size() && isDigit(str[i])) ++i;
        if (i == start || i >= str.size() || str[i] != '-' || i - start > 9)
            return fail("illegal attachments");
        std::from_chars(str.data() + start, str.data() + i, attachments);
        if (attachments > limits_.maxAttachments) return fail("too many attachments", true);
        ++i;  // '-'
    }

    if (i < str.size() && str[i] == '/') {
        const std::size_t start = i;
        while (i < str.size() && str[i] != ',') ++i;
        packet_.nsp.assign(str.substr(start, i - start));
        if (i < str.size()) ++i;  // ','
    }

    if (i < str.size() && isDigit(str[i])) {
        const std::size_t start = i;
        while (i < str.size() && isDigit(str[i])) ++i;
        if (i - start > 16) return fail("invalid ack id");
        std::uint64_t id = 0;
        std::from_chars(str.data() + start, str.data() + i, id);
        if (id > kMaxAckId) return fail("invalid ack id");
        packet_.id = id;
    }

    const std::size_t payloadStart = i;
    if (i < str.size()) {
        Json data;
        if (!parseJson(str.substr(i), data, limits_.maxDepth)) return fail("invalid payload");
        packet_.data = std::move(data);
        if (!payloadValid(packet_.type, packet_.data)) return fail("invalid payload");
    } else if (packet_.type != PacketType::Connect && packet_.type != PacketType::Disconnect &&
               packet_.type != PacketType::ConnectError) {
        return fail("missing payload");
    }

    if (binary && attachments > 0) {
        expected_ = attachments;
        packetBytes_ = str.size();
        if (packet_.data) {
            text_.assign(str.substr(payloadStart));
            packet_.data.reset();
        }
        held_ = heldCost(text_);
        return Status::NeedsAttachment;
    }
    return finish();
}

Decoder::Status Decoder::addBinary(std::string_view message) {
    if (expected_ == 0) return fail("binary message while not reconstructing a packet");
    if (limits_.maxPacketBytes > 0 && message.size() > limits_.maxPacketBytes - packetBytes_)
        return fail("attachments larger than the packet limit", true);
    packetBytes_ += message.size();
    const std::size_t arrayBefore = attachments_.capacity();
    attachments_.emplace_back(message);
    held_ += heldCost(attachments_.back()) - sizeof(std::string) +
             (attachments_.capacity() - arrayBefore) * sizeof(std::string);
    if (attachments_.size() < expected_) return Status::NeedsAttachment;
    return finish();
}

}  // namespace sio::socketio
