#pragma once
#include <string>

namespace kw {

class World;

// `text` without any U+FFFD (the Unicode replacement character).
std::string WithoutReplacementChar(std::string text);
// The audience poll's label of a share: rounded to two places (half to even), as a
// percentage in general format with up to 15 significant digits, e.g. 0.58 gives "58%".
std::string PollLabel(double share);
// Whether the stored language is English ("english" when absent).
bool IsEnglish(World& world);
// The whole number stored under `keyword`, or nothing when absent or not a whole number.
bool StoredInteger(World& world, const char* keyword, int& out);

}  // namespace kw
