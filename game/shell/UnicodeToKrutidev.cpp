#include "game/shell/UnicodeToKrutidev.hpp"

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

namespace kw {

namespace {

// UTF-8 <-> code points. Malformed bytes decode to U+FFFD, one per byte.
std::u32string decode(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int len = b < 0x80           ? 1
                  : (b >> 5) == 0x6  ? 2
                  : (b >> 4) == 0xE  ? 3
                  : (b >> 3) == 0x1E ? 4
                                     : 0;
        char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = len > 0 && i + len <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            ok = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

std::string encode(const std::u32string& s) {
    std::string out;
    out.reserve(s.size() * 3);
    for (char32_t cp : s) {
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

void replaceAll(std::u32string& text, std::u32string_view from, std::u32string_view to) {
    if (from.empty()) return;
    std::u32string out;
    std::size_t at = 0;
    for (std::size_t hit = text.find(from); hit != std::u32string::npos;
         hit = text.find(from, at)) {
        out.append(text, at, hit - at);
        out.append(to);
        at = hit + from.size();
    }
    if (at == 0) return;
    out.append(text, at, std::u32string::npos);
    text = std::move(out);
}

bool replaceFirst(std::u32string& text, std::u32string_view from, std::u32string_view to) {
    const auto hit = text.find(from);
    if (from.empty() || hit == std::u32string::npos) return false;
    text.replace(hit, from.size(), to);
    return true;
}

constexpr char32_t kVirama = U'\u094D';
constexpr char32_t kShortI = U'\u093F';
constexpr char32_t kRa = U'\u0930';

// Odd-numbered occurrences of `quote` become `open`, even-numbered ones `close`.
void numberQuotes(std::u32string& text, std::u32string_view quote, std::u32string_view open,
                  std::u32string_view close) {
    while (replaceFirst(text, quote, open)) replaceFirst(text, quote, close);
}

struct Row {
    std::u32string_view source, output;
};

// The table, in its order: conjuncts before their parts, punctuation before the rows
// whose outputs are punctuation.
// clang-format off
constexpr std::array<Row, UnicodeToKrutidev::kRows> kTable{{
    {U"\u2018", U"\u005E"},  // 1 ‘
    {U"\u2019", U"\u002A"},  // 2 ’
    {U"\u201C", U"\u00DE"},  // 3 “
    {U"\u201D", U"\u00DF"},  // 4 ”
    {U"\u0028", U"\u00BC"},  // 5 (
    {U"\u0029", U"\u00BD"},  // 6 )
    {U"\u007B", U"\u00BF"},  // 7 {
    {U"\u007D", U"\u00C0"},  // 8 }
    {U"\u003D", U"\u00BE"},  // 9 =
    {U"\u0964", U"\u0041"},  // 10 ।
    {U"\u003F", U"\u005C"},  // 11 ?
    {U"\u002D", U"\u0026"},  // 12 -
    {U"\u00B5", U"\u0026"},  // 13 µ
    {U"\u0970", U"\u0152"},  // 14 ॰
    {U"\u002C", U"\u005D"},  // 15 ,
    {U"\u002E", U"\u002D"},  // 16 .
    {U"\u094D\u0020", U"\u007E\u0020"},  // 17 ◌् + blank
    {U"\u0966", U"\u00E5"},  // 18 ०
    {U"\u0967", U"\u0192"},  // 19 १
    {U"\u0968", U"\u201E"},  // 20 २
    {U"\u0969", U"\u2026"},  // 21 ३
    {U"\u096A", U"\u2020"},  // 22 ४
    {U"\u096B", U"\u2021"},  // 23 ५
    {U"\u096C", U"\u02C6"},  // 24 ६
    {U"\u096D", U"\u2030"},  // 25 ७
    {U"\u096E", U"\u0160"},  // 26 ८
    {U"\u096F", U"\u2039"},  // 27 ९
    {U"\u0078", U"\u00DB"},  // 28 x
    {U"\u095E\u094D", U"\u00B6"},  // 29 फ़्
    {U"\u0958", U"\u0064"},  // 30 क़
    {U"\u0959", U"\u005B\u006B"},  // 31 ख़
    {U"\u095A", U"\u0078"},  // 32 ग़
    {U"\u095B\u094D", U"\u0054"},  // 33 ज़्
    {U"\u095B", U"\u0074"},  // 34 ज़
    {U"\u095C", U"\u004D\u002B"},  // 35 ड़
    {U"\u095D", U"\u003C\u002B"},  // 36 ढ़
    {U"\u095E", U"\u0051"},  // 37 फ़
    {U"\u095F", U"\u003B"},  // 38 य़
    {U"\u0931", U"\u006A"},  // 39 ऱ
    {U"\u0929", U"\u0075"},  // 40 ऩ
    {U"\u0924\u094D\u0924\u094D", U"\u00D9"},  // 41 त्त्
    {U"\u0924\u094D\u0924", U"\u00D9\u006B"},  // 42 त्त
    {U"\u0915\u094D\u0924", U"\u0044\u0072"},  // 43 क्त
    {U"\u0926\u0943", U"\u2013"},  // 44 दृ
    {U"\u0915\u0943", U"\u2014"},  // 45 कृ
    {U"\u0939\u094D\u0928", U"\u00E0"},  // 46 ह्न
    {U"\u0939\u094D\u092F", U"\u00E1"},  // 47 ह्य
    {U"\u0939\u0943", U"\u00E2"},  // 48 हृ
    {U"\u0939\u094D\u092E", U"\u00E3"},  // 49 ह्म
    {U"\u0939\u094D\u0930", U"\u00BA\u007A"},  // 50 ह्र
    {U"\u0939\u094D", U"\u00BA"},  // 51 ह्
    {U"\u0926\u094D\u0926", U"\u00ED"},  // 52 द्द
    {U"\u0915\u094D\u0937\u094D", U"\u007B"},  // 53 क्ष्
    {U"\u0915\u094D\u0937", U"\u007B\u006B"},  // 54 क्ष
    {U"\u0924\u094D\u0930\u094D", U"\u00AB"},  // 55 त्र्
    {U"\u0924\u094D\u0930", U"\u003D"},  // 56 त्र
    {U"\u091C\u094D\u091E", U"\u004B"},  // 57 ज्ञ
    {U"\u091B\u094D\u092F", U"\u004E\u00EE"},  // 58 छ्य
    {U"\u091F\u094D\u092F", U"\u0056\u00EE"},  // 59 ट्य
    {U"\u0920\u094D\u092F", U"\u0042\u00EE"},  // 60 ठ्य
    {U"\u0921\u094D\u092F", U"\u004D\u00EE"},  // 61 ड्य
    {U"\u0922\u094D\u092F", U"\u003C\u00EE"},  // 62 ढ्य
    {U"\u0926\u094D\u092F", U"\u007C"},  // 63 द्य
    {U"\u0926\u094D\u0935", U"\u007D"},  // 64 द्व
    {U"\u0936\u094D\u0930", U"\u004A"},  // 65 श्र
    {U"\u091F\u094D\u0930", U"\u0056\u00AA"},  // 66 ट्र
    {U"\u0921\u094D\u0930", U"\u004D\u00AA"},  // 67 ड्र
    {U"\u0922\u094D\u0930", U"\u003C\u00AA\u00AA"},  // 68 ढ्र
    {U"\u091B\u094D\u0930", U"\u004E\u00AA"},  // 69 छ्र
    {U"\u0915\u094D\u0930", U"\u00D8"},  // 70 क्र
    {U"\u092B\u094D\u0930", U"\u00DD"},  // 71 फ्र
    {U"\u0926\u094D\u0930", U"\u00E6"},  // 72 द्र
    {U"\u092A\u094D\u0930", U"\u00E7"},  // 73 प्र
    {U"\u0917\u094D\u0930", U"\u0078\u007A"},  // 74 ग्र
    {U"\u0930\u0941", U"\u0023"},  // 75 रु
    {U"\u0930\u0942", U"\u003A"},  // 76 रू
    {U"\u094D\u0930", U"\u007A"},  // 77 ◌्र
    {U"\u0913", U"\u0076\u006B\u0073"},  // 78 ओ
    {U"\u0914", U"\u0076\u006B\u0053"},  // 79 औ
    {U"\u0906", U"\u0076\u006B"},  // 80 आ
    {U"\u0905", U"\u0076"},  // 81 अ
    {U"\u0908", U"\u0062\u005A"},  // 82 ई
    {U"\u0907", U"\u0062"},  // 83 इ
    {U"\u0909", U"\u006D"},  // 84 उ
    {U"\u090A", U"\u00C5"},  // 85 ऊ
    {U"\u0910", U"\u002C\u0073"},  // 86 ऐ
    {U"\u090F", U"\u002C"},  // 87 ए
    {U"\u090B", U"\u005F"},  // 88 ऋ
    {U"\u0915\u094D", U"\u0044"},  // 89 क्
    {U"\u0915", U"\u0064"},  // 90 क
    {U"\u0915\u094D\u0915", U"\u00F4"},  // 91 क्क
    {U"\u0916\u094D", U"\u005B"},  // 92 ख्
    {U"\u0916", U"\u005B\u006B"},  // 93 ख
    {U"\u0917\u094D", U"\u0058"},  // 94 ग्
    {U"\u0917", U"\u0058"},  // 95 ग
    {U"\u0918\u094D", U"\u003F"},  // 96 घ्
    {U"\u0918", U"\u003F\u006B"},  // 97 घ
    {U"\u0919", U"\u00B3"},  // 98 ङ
    {U"\u091A\u0948", U"\u0070\u006B\u0053"},  // 99 चै
    {U"\u091A\u094D", U"\u0050"},  // 100 च्
    {U"\u091A", U"\u0070"},  // 101 च
    {U"\u091B", U"\u004E"},  // 102 छ
    {U"\u091C\u094D", U"\u0054"},  // 103 ज्
    {U"\u091C", U"\u0074"},  // 104 ज
    {U"\u091D\u094D", U"\u00F7"},  // 105 झ्
    {U"\u091D", U"\u003E"},  // 106 झ
    {U"\u091E", U"\u00A5"},  // 107 ञ
    {U"\u091F\u094D\u091F", U"\u00EA"},  // 108 ट्ट
    {U"\u091F\u094D\u0920", U"\u00EB"},  // 109 ट्ठ
    {U"\u091F", U"\u0056"},  // 110 ट
    {U"\u0920", U"\u0042"},  // 111 ठ
    {U"\u0921\u094D\u0921", U"\u00EC"},  // 112 ड्ड
    {U"\u0921\u094D\u0922", U"\u00EF"},  // 113 ड्ढ
    {U"\u0921", U"\u004D"},  // 114 ड
    {U"\u0922", U"\u003C"},  // 115 ढ
    {U"\u0923\u094D", U"\u002E"},  // 116 ण्
    {U"\u0923", U"\u002E\u006B"},  // 117 ण
    {U"\u0924\u094D", U"\u0052"},  // 118 त्
    {U"\u0924", U"\u0072"},  // 119 त
    {U"\u0925\u094D", U"\u0046"},  // 120 थ्
    {U"\u0925", U"\u0046\u006B"},  // 121 थ
    {U"\u0926\u094D\u0927", U"\u0029"},  // 122 द्ध
    {U"\u0926", U"\u006E"},  // 123 द
    {U"\u0927\u094D", U"\u002F"},  // 124 ध्
    {U"\u0927", U"\u002F\u006B"},  // 125 ध
    {U"\u0928\u094D", U"\u0055"},  // 126 न्
    {U"\u0928", U"\u0075"},  // 127 न
    {U"\u092A\u094D", U"\u0049"},  // 128 प्
    {U"\u092A", U"\u0069"},  // 129 प
    {U"\u092B\u094D", U"\u00B6"},  // 130 फ्
    {U"\u092B", U"\u0051"},  // 131 फ
    {U"\u092C\u094D", U"\u0043"},  // 132 ब्
    {U"\u092C", U"\u0063"},  // 133 ब
    {U"\u092D\u094D", U"\u0048"},  // 134 भ्
    {U"\u092D", U"\u0048\u006B"},  // 135 भ
    {U"\u092E\u094D", U"\u0045"},  // 136 म्
    {U"\u092E", U"\u0065"},  // 137 म
    {U"\u092F\u094D", U"\u00B8"},  // 138 य्
    {U"\u092F", U"\u003B"},  // 139 य
    {U"\u0930", U"\u006A"},  // 140 र
    {U"\u0932\u094D", U"\u0059"},  // 141 ल्
    {U"\u0932", U"\u0079"},  // 142 ल
    {U"\u0933", U"\u0047"},  // 143 ळ
    {U"\u0935\u094D", U"\u004F"},  // 144 व्
    {U"\u0935", U"\u006F"},  // 145 व
    {U"\u0936\u094D", U"\u0027"},  // 146 श्
    {U"\u0936", U"\u0027\u006B"},  // 147 श
    {U"\u0937\u094D", U"\u0022"},  // 148 ष्
    {U"\u0937", U"\u0022\u006B"},  // 149 ष
    {U"\u0938\u094D", U"\u004C"},  // 150 स्
    {U"\u0938", U"\u006C"},  // 151 स
    {U"\u0939", U"\u0067"},  // 152 ह
    {U"\u0911", U"\u0076\u201A"},  // 153 ऑ
    {U"\u0949", U"\u201A"},  // 154 ◌ॉ
    {U"\u094B", U"\u006B\u0073"},  // 155 ◌ो
    {U"\u094C", U"\u006B\u0053"},  // 156 ◌ौ
    {U"\u093E", U"\u006B"},  // 157 ◌ा
    {U"\u0940", U"\u0068"},  // 158 ◌ी
    {U"\u0941", U"\u0071"},  // 159 ◌ु
    {U"\u0942", U"\u0077"},  // 160 ◌ू
    {U"\u0943", U"\u0060"},  // 161 ◌ृ
    {U"\u0947", U"\u0073"},  // 162 ◌े
    {U"\u0948", U"\u0053"},  // 163 ◌ै
    {U"\u0902", U"\u0061"},  // 164 ◌ं
    {U"\u0901", U"\u00A1"},  // 165 ◌ँ
    {U"\u0903", U"\u0025"},  // 166 ◌ः
    {U"\u0945", U"\u0057"},  // 167 ◌ॅ
    {U"\u093D", U"\u00B7"},  // 168 ऽ
    {U"\u094D\u0020", U"\u007E\u0020"},  // 169 ◌् + blank
    {U"\u094D", U"\u007E"},  // 170 ◌्
}};
// clang-format on

constexpr std::array<std::pair<std::u32string_view, std::u32string_view>, 10> kNuktaLetters{{
    {U"\u0915\u093C", U"\u0958"},  // क़
    {U"\u0916\u093C", U"\u0959"},  // ख़
    {U"\u0917\u093C", U"\u095A"},  // ग़
    {U"\u091C\u093C", U"\u095B"},  // ज़
    {U"\u0921\u093C", U"\u095C"},  // ड़
    {U"\u0922\u093C", U"\u095D"},  // ढ़
    {U"\u0928\u093C", U"\u0929"},  // ऩ
    {U"\u092B\u093C", U"\u095E"},  // फ़
    {U"\u092F\u093C", U"\u095F"},  // य़
    {U"\u0930\u093C", U"\u0931"},  // ऱ
}};

// Each short-i sign goes in front of the letter it follows and of every half letter before
// that letter. One at the very first position has nothing before it and stays.
void moveShortI(std::u32string& t) {
    for (std::size_t i = t.find(kShortI); i != std::u32string::npos; i = t.find(kShortI, i)) {
        if (i == 0) {
            ++i;
            continue;
        }
        t[i] = t[i - 1];
        t[i - 1] = U'f';
        std::size_t p = i - 1;
        while (p >= 2 && t[p - 1] == kVirama) {
            t[p] = kVirama;
            t[p - 1] = t[p - 2];
            t[p - 2] = U'f';
            p -= 2;
        }
        i = p + 1;
    }
}

bool isConsonant(char32_t c) {
    return (c >= U'\u0915' && c <= U'\u0939') || (c >= U'\u0958' && c <= U'\u095F');
}

// Each reph goes behind the letter after it and that letter's vowel signs, as "Z". A ra with
// a virama that no letter follows (at the end of the text, before a blank) is no reph: it
// stays, and the table draws it as ra and virama, where moving it would drop it or hang it
// over the blank.
void moveReph(std::u32string& t) {
    static constexpr std::u32string_view kSigns =
        U"\u093E\u093F\u0940\u0941\u0942\u0943\u0947\u0948\u094B\u094C\u0902\u003A\u0901\u0945";
    static constexpr char32_t kReph[] = {kRa, kVirama, 0};
    t += U"  ";
    // Every round removes one virama or moves the search past one, so this ends.
    for (std::size_t r = t.find(kReph); r != std::u32string::npos; r = t.find(kReph, r)) {
        if (!isConsonant(t[r + 2])) {
            r += 2;
            continue;
        }
        std::size_t m = 0;
        while (r + 3 + m < t.size() && kSigns.find(t[r + 3 + m]) != std::u32string_view::npos) ++m;
        std::u32string moved = t.substr(r + 2, 1 + m);
        moved += U'Z';
        t.replace(r, 3 + m, moved);
    }
    t.resize(t.size() - 2);
}

}  // namespace

std::string UnicodeToKrutidev::ReplaceFirstOccurrence(const std::string& text,
                                                      const std::string& search,
                                                      const std::string& replace) {
    const auto hit = search.empty() ? std::string::npos : text.find(search);
    if (hit == std::string::npos) return text;
    std::string out = text;
    out.replace(hit, search.size(), replace);
    return out;
}

std::string UnicodeToKrutidev::UnicodeToKrutiDev(const std::string& text) {
    std::u32string t = decode(text);
    numberQuotes(t, U"'", U"^", U"*");
    numberQuotes(t, U"\"", U"\u00DE", U"\u00DF");
    for (const auto& [from, to] : kNuktaLetters) replaceAll(t, from, to);
    moveShortI(t);
    moveReph(t);
    for (const Row& row : kTable) replaceAll(t, row.source, row.output);
    return encode(t);
}

namespace {
std::array<std::string, UnicodeToKrutidev::kRows> column(bool output) {
    std::array<std::string, UnicodeToKrutidev::kRows> out;
    for (std::size_t k = 0; k < out.size(); ++k)
        out[k] = encode(std::u32string(output ? kTable[k].output : kTable[k].source));
    return out;
}
}  // namespace

const std::array<std::string, UnicodeToKrutidev::kRows>& UnicodeToKrutidev::array_one() {
    static const auto rows = column(false);
    return rows;
}

const std::array<std::string, UnicodeToKrutidev::kRows>& UnicodeToKrutidev::array_two() {
    static const auto rows = column(true);
    return rows;
}

}  // namespace kw
