#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "game/shell/UnicodeToKrutidev.hpp"

namespace kw::test {
namespace {

// The characters of a converted text, by code point, as UTF-8.
std::string chars(std::initializer_list<char32_t> cps) {
    std::string out;
    for (char32_t cp : cps) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

TEST(UnicodeToKrutidev, ConvertsTheEdgeCases) {
    struct Case {
        const char* why;
        std::string in, out;
    };
    const Case cases[] = {
        {"short-i before its letter", "कि", chars({'f', 'd'})},
        {"short-i before a half letter", "स्कि", chars({'f', 'L', 'd'})},
        {"short-i, then a conjunct", "सिक्का", chars({'f', 'l', 'D', 'd', 'k'})},
        {"short-i and a half letter", "हिन्दी", chars({'f', 'g', 'U', 'n', 'h'})},
        {"conjunct rows before their parts", "प्रश्न", chars({0xE7, '\'', 'u'})},
        {"half letter and ya", "क्या", chars({'D', ';', 'k'})},
        {"reph behind its syllable", "कर्म", chars({'d', 'e', 'Z'})},
        {"reph behind the vowel signs", "धर्मों", chars({'/', 'k', 'e', 'k', 's', 'a', 'Z'})},
        {"reph behind a two-glyph letter", "अर्थ", chars({'v', 'F', 'k', 'Z'})},
        {"short-i carried in front of the reph", "पूर्णिमा",
         chars({'i', 'w', 'f', '.', 'k', 'Z', 'e', 'k'})},
        {"nukta letter precomposed", "ब\u095Cा", chars({'c', 'M', '+', 'k'})},
        {"nukta letter in two characters", "ब\u0921\u093Cा", chars({'c', 'M', '+', 'k'})},
        {"nukta letter with short-i", "\u095Eिल्म", chars({'f', 'Q', 'Y', 'e'})},
        {"nukta letter in two characters with short-i", "\u092B\u093Cिल्म",
         chars({'f', 'Q', 'Y', 'e'})},
        {"straight single quotes numbered", "'a'", chars({'^', 'a', '*'})},
        {"straight double quotes numbered", "\"b\"", chars({0xDE, 'b', 0xDF})},
        {"an odd quote opens", "'''", chars({'^', '*', '^'})},
        {"an odd double quote opens", "\"\"\"", chars({0xDE, 0xDF, 0xDE})},
        {"curly quotes by the table", "‘a’ “b”", chars({'^', 'a', '*', ' ', 0xDE, 'b', 0xDF})},
        {"question mark", "?", chars({'\\'})},
        {"danda", "।", chars({'A'})},
        {"a digit", "१", chars({0x192})},
        {"every digit", "०१२३४५६७८९",
         chars({0xE5, 0x192, 0x201E, 0x2026, 0x2020, 0x2021, 0x2C6, 0x2030, 0x160, 0x2039})},
        {"hyphen before full stop", "-.", chars({'&', '-'})},
        {"each short-i its own cluster", "कि स्कि", chars({'f', 'd', ' ', 'f', 'L', 'd'})},
        {"reph at the first position", "र्क", chars({'d', 'Z'})},
        {"ra and virama at the end stay", "कर्", chars({'d', 'j', '~'})},
        {"ra and virama before a blank stay", "कर् दो", chars({'d', 'j', '~', ' ', 'n', 'k', 's'})},
        {"short-i at the first position stays", "िक", chars({0x93F, 'd'})},
        {"virama before a blank", "क् ख", chars({'d', '~', ' ', '[', 'k'})},
        {"Latin passes, x does not", "Kwelmora x",
         chars({'K', 'w', 'e', 'l', 'm', 'o', 'r', 'a', ' ', 0xDB})},
        {"an empty text", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(UnicodeToKrutidev::UnicodeToKrutiDev(c.in), c.out);
    }
}

// The table has its 170 rows in order; no source is empty, and the rows the order depends
// on come before the rows they would otherwise break.
TEST(UnicodeToKrutidev, TableRowsInTheirOrder) {
    const auto& one = UnicodeToKrutidev::array_one();
    const auto& two = UnicodeToKrutidev::array_two();
    ASSERT_EQ(one.size(), 170u);
    ASSERT_EQ(two.size(), 170u);
    for (std::size_t k = 0; k < one.size(); ++k) {
        SCOPED_TRACE(k + 1);
        EXPECT_FALSE(one[k].empty());
        EXPECT_FALSE(two[k].empty());
    }
    const auto row = [&](const std::string& source) {
        for (std::size_t k = 0; k < one.size(); ++k)
            if (one[k] == source) return k + 1;
        return std::size_t{0};
    };
    EXPECT_EQ(row("त्त्"), 41u);
    EXPECT_EQ(row("त्त"), 42u);
    EXPECT_EQ(row("त्"), 118u);
    EXPECT_EQ(row("-"), 12u);
    EXPECT_EQ(row("."), 16u);
    EXPECT_EQ(two[49], "ºz");   // ह्र
    EXPECT_EQ(two[67], "<ªª");  // ढ्र
    EXPECT_EQ(two[169], "~");   // the virama last
}

TEST(UnicodeToKrutidev, ReplaceFirstOccurrence) {
    struct Case {
        const char *text, *search, *replace, *out;
    };
    const Case cases[] = {
        {"a'b'c", "'", "^", "a^b'c"}, {"abc", "'", "^", "abc"}, {"", "'", "^", ""},
        {"कक", "क", "d", "dक"},       {"abc", "", "x", "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(UnicodeToKrutidev::ReplaceFirstOccurrence(c.text, c.search, c.replace), c.out);
    }
}

}  // namespace
}  // namespace kw::test
