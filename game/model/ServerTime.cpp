#include "game/model/ServerTime.hpp"

#include <array>
#include <cctype>
#include <cstdio>

#include "game/engine/World.hpp"

namespace kw {

namespace {

using namespace std::chrono;

// A small forward scanner over the text of a date.
struct Scan {
    std::string_view s;
    std::size_t i = 0;

    bool end() const { return i >= s.size(); }
    char peek() const { return end() ? '\0' : s[i]; }
    bool isDigit() const { return std::isdigit(static_cast<unsigned char>(peek())) != 0; }
    bool isAlpha() const { return std::isalpha(static_cast<unsigned char>(peek())) != 0; }
    void spaces() {
        while (!end() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    }
    bool eat(char c) {
        if (peek() != c) return false;
        ++i;
        return true;
    }
    // Up to `maxDigits` digits (at least one); the count read goes to `digits`.
    std::optional<int> number(int maxDigits, int* digits = nullptr) {
        int value = 0, n = 0;
        while (n < maxDigits && isDigit()) {
            value = value * 10 + (s[i] - '0');
            ++i;
            ++n;
        }
        if (digits) *digits = n;
        if (n == 0) return std::nullopt;
        return value;
    }
    std::string word() {
        std::string w;
        while (isAlpha()) w += static_cast<char>(std::tolower(static_cast<unsigned char>(s[i++])));
        return w;
    }
};

// January = 1; 0 when the word names no month (full names and three-letter forms).
int monthOf(const std::string& word) {
    static const std::array<const char*, 12> names = {
        "january", "february", "march",     "april",   "may",      "june",
        "july",    "august",   "september", "october", "november", "december"};
    if (word.size() < 3) return 0;
    for (std::size_t m = 0; m < names.size(); ++m) {
        const std::string full = names[m];
        if (word == full || word == full.substr(0, 3) || (m == 8 && word == "sept"))
            return int(m) + 1;
    }
    return 0;
}

// Two-digit years read as the United States English calendar does (up to 2049).
int fullYear(int year, int digits) {
    if (digits > 2) return year;
    return year <= 49 ? 2000 + year : 1900 + year;
}

}  // namespace

namespace servertime {

void SetDailyClock(World& world, ServerDateTime current, ServerDateTime target) {
    auto& clock = world.shared<TimerCounterStatics>();
    clock.CurrantTime = current;
    clock.TargetTime = target;
    clock.changed.raise();
}

std::optional<ServerDateTime> ParseDate(std::string_view text) {
    Scan in{text};
    in.spaces();
    int year = 0, month = 0, day = 0, digits = 0;
    if (in.isAlpha()) {
        month = monthOf(in.word());
        if (!month) return std::nullopt;
        in.eat('.');
        in.spaces();
        const auto d = in.number(2);
        in.spaces();
        in.eat(',');
        in.spaces();
        const auto y = in.number(4, &digits);
        if (!d || !y) return std::nullopt;
        day = *d;
        year = fullYear(*y, digits);
    } else {
        const auto first = in.number(4, &digits);
        if (!first) return std::nullopt;
        const char sep = in.peek();
        if (sep != '/' && sep != '-' && sep != '.') return std::nullopt;
        ++in.i;
        if (digits == 4) {  // year first: 2024-03-15
            year = *first;
            const auto m = in.number(2);
            if (!m || !in.eat(sep)) return std::nullopt;
            const auto d = in.number(2);
            if (!d) return std::nullopt;
            month = *m;
            day = *d;
        } else {  // month first: 3/15/2024
            if (digits > 2) return std::nullopt;
            month = *first;
            const auto d = in.number(2);
            if (!d || !in.eat(sep)) return std::nullopt;
            const auto y = in.number(4, &digits);
            if (!y || digits == 3) return std::nullopt;
            day = *d;
            year = fullYear(*y, digits);
        }
    }
    const year_month_day date{std::chrono::year{year}, std::chrono::month(unsigned(month)),
                              std::chrono::day(unsigned(day))};
    if (year < 1 || !date.ok()) return std::nullopt;

    in.spaces();
    if (!in.eat('T')) in.eat(',');
    in.spaces();
    int hour = 0, minute = 0, second = 0, millis = 0;
    if (!in.end() && in.isDigit()) {
        const auto h = in.number(2);
        if (!h || !in.eat(':')) return std::nullopt;
        const auto m = in.number(2);
        if (!m) return std::nullopt;
        hour = *h;
        minute = *m;
        if (in.eat(':')) {
            const auto sec = in.number(2);
            if (!sec) return std::nullopt;
            second = *sec;
            if (in.eat('.')) {
                int n = 0, scale = 100;
                while (in.isDigit()) {
                    if (n < 3) millis += (in.s[in.i] - '0') * scale;
                    scale /= 10;
                    ++in.i;
                    ++n;
                }
                if (n == 0) return std::nullopt;
            }
        }
        in.spaces();
        if (in.isAlpha()) {
            const std::string w = in.word();
            if (w == "am" || w == "pm") {
                if (hour < 1 || hour > 12) return std::nullopt;
                if (w == "pm" && hour < 12) hour += 12;
                if (w == "am" && hour == 12) hour = 0;
            } else if (w != "z" && w != "utc" && w != "gmt") {
                return std::nullopt;
            }
        }
        if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
        // A zone designator is read and not applied: the server's times are taken as written.
        in.spaces();
        if (in.peek() == 'Z' || in.peek() == 'z') {
            ++in.i;
        } else if (in.peek() == '+' || in.peek() == '-') {
            ++in.i;
            if (!in.number(2)) return std::nullopt;
            if (in.eat(':') && !in.number(2)) return std::nullopt;
            if (in.isDigit() && !in.number(2)) return std::nullopt;
        }
    }
    in.spaces();
    if (!in.end()) return std::nullopt;
    return ServerDateTime{sys_days{date}} + hours{hour} + minutes{minute} + seconds{second} +
           milliseconds{millis};
}

std::string DateText(ServerDateTime time) {
    const auto dayStart = floor<days>(time);
    const year_month_day date{dayStart};
    const hh_mm_ss<milliseconds> clock{time - dayStart};
    const int h = int(clock.hours().count());
    char out[64];
    std::snprintf(out, sizeof out, "%u/%u/%d %d:%02d:%02d %s", unsigned(date.month()),
                  unsigned(date.day()), int(date.year()), h % 12 == 0 ? 12 : h % 12,
                  int(clock.minutes().count()), int(clock.seconds().count()), h < 12 ? "AM" : "PM");
    return out;
}

SpanParts Parts(ServerDateTime from, ServerDateTime to) {
    const long long span = (to - from).count();
    const int sign = span < 0 ? -1 : 1;
    const long long whole = (span < 0 ? -span : span) / 1000;
    SpanParts parts;
    parts.days = sign * (whole / 86400);
    parts.hours = sign * int(whole % 86400 / 3600);
    parts.minutes = sign * int(whole % 3600 / 60);
    parts.seconds = sign * int(whole % 60);
    return parts;
}

}  // namespace servertime

}  // namespace kw
