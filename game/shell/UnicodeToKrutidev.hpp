#pragma once
#include <array>
#include <cstddef>
#include <string>

namespace kw {

// Turns Unicode Devanagari into the text that shows the same Hindi in the legacy 8-bit
// Hindi face (assets/fonts/KwelmoraAkshar-Regular.ttf). That face names its glyphs by
// Windows-1252 characters in visual order: the short-i sign "f" stands before its
// cluster, the reph "Z" after its syllable. The converted text holds those characters as
// ordinary Unicode characters (U+201E for the byte 0x84). Texts are UTF-8 in and out;
// positions below count characters (code points). Characters no step touches, such as
// Latin letters other than x, pass through unchanged.
//
// The conversion, in this order:
//  1. straight single quotes, numbered from the left: odd ones "^", even ones "*";
//  2. straight double quotes the same: odd ones U+00DE, even ones U+00DF;
//  3. the ten two-character nukta letters become their one-character forms;
//  4. each short-i sign moves in front of the letter before it and of every half letter
//     (letter + virama) before that; a sign at the very first position has no letter
//     before it and stays where it is (no table row turns it into a glyph);
//  5. each reph (ra + virama before a letter) moves behind that letter and the vowel signs
//     that follow it, as "Z"; a ra + virama with no letter after it stays as it is;
//  6. the 170 rows of the table, in order, each replacing every occurrence.
class UnicodeToKrutidev {
  public:
    static std::string UnicodeToKrutiDev(const std::string& text);
    // `text` with its first occurrence of `search` replaced by `replace`; unchanged when
    // `search` does not occur.
    static std::string ReplaceFirstOccurrence(const std::string& text, const std::string& search,
                                              const std::string& replace);

    static constexpr std::size_t kRows = 170;
    // The table, built on first use: row k of array_one (its Unicode source) becomes row k
    // of array_two (the face's characters), both UTF-8.
    static const std::array<std::string, kRows>& array_one();
    static const std::array<std::string, kRows>& array_two();
};

}  // namespace kw
