#pragma once
#include <optional>
#include <string>

#include "game/model/ServerTime.hpp"

namespace kw {

class World;

// Small readings and writings the daily screens share.
namespace daily {

// `text` without any U+FFFD (the Unicode replacement character).
std::string WithoutReplacementChar(std::string text);

// The remote keyword as a 32-bit whole number (blanks around it allowed); nothing when it
// is absent or not a whole number.
std::optional<int> KeywordInteger(World& world, const char* keyword);

// "{h} : {m} : {s}" of a span's hours (within the day), minutes and seconds, each a plain
// decimal number without leading zeros: 5 hours, 7 minutes and 9 seconds read "5 : 7 : 9".
std::string CountdownText(const SpanParts& left);

// Whether a span's hours, minutes or seconds part is above zero (whole days are not looked
// at: a span of exactly one day counts as over).
bool CountdownRunning(const SpanParts& left);

}  // namespace daily

}  // namespace kw
