/*
 * Checks the two layers of the wire format: Engine.IO frames and payloads with their base64, and
 * the Socket.IO packets carried inside them. Some tests compare with fixed text, which catches a
 * mistake that encoder and decoder share. Others send values through both and expect them back.
 * The rest feed malformed input and expect a refusal. For packets with binary the order of calls
 * matters: the text goes to the decoder first, then the attachments in turn, and take() once the
 * status is Complete.
 */
#include <gtest/gtest.h>

#include "sio/engineio_codec.hpp"
#include "sio/socketio_codec.hpp"

namespace eio = sio::engineio;
namespace sp = sio::socketio;
using sio::Json;

namespace {

// Marks the bytes as binary; a plain list of numbers would become a JSON array and travel as text.
Json bytes(std::initializer_list<std::uint8_t> b) {
    return Json::binary(Json::binary_t::container_type(b));
}

}  // namespace

TEST(Base64, RoundTripsEveryLengthAndRejectsGarbage) {
    std::string all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
    for (std::size_t n = 0; n <= 10; ++n) {
        // Takes the n bytes that end at 249, so n = 3 gives 247, 248 and 249. Lengths 0 to 10
        // cover each remainder by 3, on which the padding depends, and the high values would
        // expose sign extension of char.
        const auto encoded = eio::base64Encode(all.substr(250 - n, n));
        auto decoded = eio::base64Decode(encoded);
        ASSERT_TRUE(decoded) << n;
        EXPECT_EQ(*decoded, all.substr(250 - n, n));
    }
    // The first three bytes give "AQID". The fourth is left alone in its group and gives "BA" with
    // two padding signs.
    EXPECT_EQ(eio::base64Encode("\x01\x02\x03\x04"), "AQIDBA==");
    // In turn: two lengths that are not a multiple of four, padding before data, too much padding,
    // a character outside the alphabet, padding at the start, and data after the padding.
    for (const char* bad : {"A", "AQI", "AQ=D", "A===", "AQ!D", "=AAA", "AA==AAAA"})
        EXPECT_FALSE(eio::base64Decode(bad)) << bad;
}

TEST(EngineIoCodec, FramesRoundTrip) {
    // The last packet states its length because it begins with a zero byte, where a plain literal
    // would end. The empty text is a valid message too, made of the type digit alone.
    const std::vector<eio::Packet> packets = {
        eio::Packet::of(eio::PacketType::Open, R"({"sid":"x"})"),
        eio::Packet::of(eio::PacketType::Ping, "probe"),
        eio::Packet::of(eio::PacketType::Close),
        eio::Packet::text("hello"),
        eio::Packet::text(""),
        eio::Packet::bytes(std::string("\0\x01\xff", 3)),
    };
    for (const auto& p : packets) {
        // The binary flag travels beside the frame and not in it, so the decoder has to be told.
        auto back = eio::decodeFrame(eio::encodeFrame(p), p.binary);
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, p);
    }
    EXPECT_EQ(eio::encodeFrame(eio::Packet::text("hi")), "4hi");
}

TEST(EngineIoCodec, PayloadMatchesTheWireFormat) {
    const std::vector<eio::Packet> packets = {eio::Packet::text("hello"),
                                              eio::Packet::bytes("\x01\x02\x03\x04")};
    // A payload joins its packets with the byte 0x1e, and binary ones are written as "b" and
    // base64. The literal is split because "b" and "A" are hex digits and would otherwise be read
    // as part of the escape.
    const std::string wire =
        "4hello\x1e"
        "bAQIDBA==";
    EXPECT_EQ(eio::encodePayload(packets), wire);
    auto back = eio::decodePayload(wire);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, packets);
}

TEST(EngineIoCodec, RejectsMalformedInput) {
    // Covers an empty payload, unknown types, empty packets left by a trailing, lone or doubled
    // separator, and base64 with a bad character or missing padding.
    for (const std::string bad : {"", "abc", "7", "4a\x1e", "\x1e",
                                  "4a\x1e\x1e"
                                  "4b",
                                  "b!!!!", "bAQI"})
        EXPECT_FALSE(eio::decodePayload(bad)) << bad;
    // Each of the three packets is valid; the payload is refused because the last argument allows
    // just two.
    EXPECT_FALSE(
        eio::decodePayload("4a\x1e"
                           "4b\x1e"
                           "4c",
                           2));
    EXPECT_FALSE(eio::decodeFrame("", false));
    EXPECT_FALSE(eio::decodeFrame("x", false));
}

TEST(SocketIoCodec, EncodesTheWireFormat) {
    struct Case {
        sp::Packet packet;
        std::string text;
        std::size_t attachments;
    };
    // The parts come in a fixed order: type, attachment count and dash, namespace and comma, ack
    // id, JSON. So "62-/admin,456[...]" is a binary ack with two attachments for id 456 in /admin.
    // The namespace "/" is left out. Packets given as Event or Ack become types 5 and 6 once their
    // data holds binary, and placeholders are numbered in the order in which the binary values are
    // met.
    const std::vector<Case> cases = {
        {{sp::PacketType::Connect, "/", {}, {}}, "0", 0},
        {{sp::PacketType::Connect, "/admin", {}, Json{{"token", "123"}}},
         R"(0/admin,{"token":"123"})",
         0},
        {{sp::PacketType::Disconnect, "/admin", {}, {}}, "1/admin,", 0},
        {{sp::PacketType::Event, "/", {}, Json::array({"hello", 1})}, R"(2["hello",1])", 0},
        {{sp::PacketType::Event, "/admin", 456, Json::array({"project:delete", 123})},
         R"(2/admin,456["project:delete",123])",
         0},
        {{sp::PacketType::Ack, "/admin", 456, Json::array()}, "3/admin,456[]", 0},
        {{sp::PacketType::ConnectError, "/random", {}, Json{{"message", "Invalid namespace"}}},
         R"(4/random,{"message":"Invalid namespace"})",
         0},
        {{sp::PacketType::Event, "/", {}, Json::array({"hello", bytes({1, 2, 3})})},
         R"(51-["hello",{"_placeholder":true,"num":0}])",
         1},
        {{sp::PacketType::Ack, "/admin", 456, Json::array({bytes({3}), Json{{"x", bytes({4})}}})},
         R"(62-/admin,456[{"_placeholder":true,"num":0},{"x":{"_placeholder":true,"num":1}}])",
         2},
    };
    for (const auto& c : cases) {
        const auto encoded = sp::encode(c.packet);
        EXPECT_EQ(encoded.text, c.text);
        EXPECT_EQ(encoded.attachments.size(), c.attachments);
    }
}

TEST(SocketIoCodec, DecodesWhatItEncodesIncludingBinary) {
    // Packets with binary are declared as BinaryEvent or BinaryAck, because that is the type they
    // travel under and the comparison at the end includes it. An empty binary value still counts
    // as an attachment of its own.
    const std::vector<sp::Packet> packets = {
        {sp::PacketType::Connect, "/", {}, {}},
        {sp::PacketType::Connect, "/custom", {}, Json{{"token", "abc"}}},
        {sp::PacketType::Disconnect, "/", {}, {}},
        {sp::PacketType::Event, "/", 7, Json::array({"message", 1, "2", {{"3", {true}}}})},
        {sp::PacketType::BinaryEvent, "/", {}, Json::array({"message", bytes({1, 2}), bytes({})})},
        {sp::PacketType::BinaryAck, "/x", 789, Json::array({Json{{"deep", {bytes({9})}}}})},
        {sp::PacketType::ConnectError, "/", {}, Json{{"message", "nope"}}},
    };
    for (const auto& p : packets) {
        auto encoded = sp::encode(p);
        sp::Decoder decoder;
        auto status = decoder.addText(encoded.text);
        for (const auto& a : encoded.attachments) {
            // Checked before each attachment, so a decoder that finishes one too early fails here.
            ASSERT_EQ(status, sp::Decoder::Status::NeedsAttachment) << encoded.text;
            status = decoder.addBinary(a);
        }
        ASSERT_EQ(status, sp::Decoder::Status::Complete) << encoded.text << decoder.error();
        EXPECT_EQ(decoder.take(), p) << encoded.text;
    }
}

TEST(SocketIoCodec, AcceptsTheNamespaceWithOrWithoutComma) {
    // The comma separates the namespace from what follows. When nothing follows, the end of the
    // text will do.
    for (const char* text : {"0/custom,", "0/custom"}) {
        sp::Decoder decoder;
        ASSERT_EQ(decoder.addText(text), sp::Decoder::Status::Complete);
        EXPECT_EQ(decoder.take().nsp, "/custom");
    }
}

TEST(SocketIoCodec, RejectsMalformedPackets) {
    // The first digit is the type and the digits after it are a count or an id. So "51[" is type 5
    // with a count of 1 and no dash, and "29007199254740992" is type 2 with the id 2^53, the first
    // value past the limit.
    const std::vector<std::string> bad = {
        "",                               // empty
        "abc",                            // unknown type
        "7",                              // unknown type
        "2{}",                            // event payload not an array
        R"(2abc["message-with-ack",1])",  // ack id not numeric
        "2[]",                            // event without a name
        "2[true]",                        // event name not a string
        R"(2["connect"])",                // reserved event name
        "2",                              // event without payload
        "3{}",                            // ack payload not an array
        "1{}",                            // disconnect with a payload
        "0[]",                            // connect payload not an object
        "0null",                          // connect payload not an object
        R"(2["a",)",                      // truncated JSON
        R"(5["a"])",                      // binary without count
        R"(5x-["a"])",                    // bad count
        R"(51["a"])",                     // count without dash
        R"(599999999999-["a"])",          // absurd count
        R"(29007199254740992["a"])",      // ack id above 2^53-1
        "2" + std::string(100, '[') + "\"a\"" + std::string(100, ']'),  // too deep
    };
    for (const auto& text : bad) {
        sp::Decoder decoder;
        EXPECT_EQ(decoder.addText(text), sp::Decoder::Status::Error) << text;
        // Each refusal must leave a message that tells what was wrong.
        EXPECT_FALSE(decoder.error().empty());
    }
}

TEST(SocketIoCodec, RejectsOutOfOrderAndOutOfRangeAttachments) {
    {
        sp::Decoder decoder;
        // No packet has announced an attachment, so a binary message has nowhere to go.
        EXPECT_EQ(decoder.addBinary("x"), sp::Decoder::Status::Error);
    }
    {
        sp::Decoder decoder;
        ASSERT_EQ(decoder.addText(R"(51-["a",{"_placeholder":true,"num":0}])"),
                  sp::Decoder::Status::NeedsAttachment);
        // A new text while an attachment is due is an error, and this text is itself discarded:
        // the same packet has to be sent once more to be accepted.
        EXPECT_EQ(decoder.addText(R"(2["b"])"), sp::Decoder::Status::Error);
        // The decoder starts over after an error.
        EXPECT_EQ(decoder.addText(R"(2["b"])"), sp::Decoder::Status::Complete);
    }
    // One attachment is announced, so 0 is the only valid number. These are past the end,
    // negative, and a string in place of a number.
    for (const char* ph : {R"({"_placeholder":true,"num":1})", R"({"_placeholder":true,"num":-1})",
                           R"({"_placeholder":true,"num":"0"})"}) {
        sp::Decoder decoder;
        ASSERT_EQ(decoder.addText(std::string(R"(51-["a",)") + ph + "]"),
                  sp::Decoder::Status::NeedsAttachment);
        // The bad number comes to light here and not in addText(), since placeholders are replaced
        // when the last attachment has arrived.
        EXPECT_EQ(decoder.addBinary("x"), sp::Decoder::Status::Error) << ph;
    }
}

TEST(SocketIoCodec, PlaceholderLookalikesStayPlainObjects) {
    // None of these is a real placeholder: the first has the flag set to false, the second is in a
    // packet of type 2, which has no attachments, and the third has an extra key.
    for (const char* text :
         {R"(2["a",{"_placeholder":false,"num":0}])", R"(2["a",{"_placeholder":true,"num":0}])",
          R"(51-["a",{"_placeholder":true,"num":0,"x":1}])"}) {
        sp::Decoder decoder;
        auto status = decoder.addText(text);
        // The third text announces an attachment and so still waits for it, although nothing in
        // the packet refers to it.
        if (status == sp::Decoder::Status::NeedsAttachment) status = decoder.addBinary("z");
        ASSERT_EQ(status, sp::Decoder::Status::Complete) << text;
        // Index 0 is the event's name and 1 its first argument, which would be binary and not an
        // object if it had been replaced.
        EXPECT_TRUE(decoder.take().data->at(1).is_object()) << text;
    }
}
