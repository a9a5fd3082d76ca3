#pragma once
// The one table of limits of the game channel, read by the client core (its input fields and
// the requests it builds) and by kwelmora-server (its request schemas). A header in a folder
// of its own, with the standard library only, so that the core, which includes nothing of the
// server, and the server both compile the same numbers: a change here changes both sides at
// once, and no file has to be found and parsed at run time. docs/server.md lists the values.
//
// Texts are measured in bytes of UTF-8 (a Devanagari letter takes three).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kw::limits {

// Account ids, device ids and social identities ("userid", "guestuserid").
inline constexpr std::size_t kId = 128;
// A display name: the name a guest types, a social network's name ("name").
inline constexpr std::size_t kName = 100;
// A friend's referral code typed at login ("refercode"); the server makes codes of 8.
inline constexpr std::size_t kReferralCode = 32;
// Picture addresses ("profilepic", "ringpic").
inline constexpr std::size_t kPicture = 4096;
// Access and push tokens ("token", "firetoken").
inline constexpr std::size_t kToken = 4096;
// The id that makes a wallet request apply once ("requestid").
inline constexpr std::size_t kRequestId = 64;
// Keys of the catalogue ("mid", "subcat").
inline constexpr std::size_t kKey = 64;
// Codes: login types, reason codes, question types ("type", "ltype", "ctype", "qtype").
inline constexpr std::size_t kCode = 32;
// A language name ("language").
inline constexpr std::size_t kLanguage = 16;
// Other optional texts ("dtype").
inline constexpr std::size_t kText = 256;

// The largest amount (coins, diamonds, experience) one request may carry.
inline constexpr std::int64_t kMaxAmount = 1'000'000'000;

// What an id may hold ("userid", "guestuserid"): printable ASCII without spaces, as a device,
// a social network and the server make them; anything else (controls, spaces, other scripts)
// is refused like an over-long text.
inline constexpr bool IsIdText(std::string_view text) {
    for (const char c : text)
        if (c < 0x21 || c > 0x7e) return false;
    return true;
}

// The longest start of `text` that fits in `bytes` without cutting a UTF-8 sequence.
inline std::string FitUtf8(std::string_view text, std::size_t bytes) {
    if (text.size() <= bytes) return std::string(text);
    std::size_t end = bytes;
    // Step back over continuation bytes (10xxxxxx) to the start of the cut sequence.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end));
}

}  // namespace kw::limits
