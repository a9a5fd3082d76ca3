/*
 * Converts the wheel's rest times between stored text and the device's local time. Write()
 * produces a year-first form, and Read() also copes with older day-first texts by checking whether
 * the result is a plausible end for a rest.
 */
#include "game/daily/SpinRest.hpp"

#include <cctype>
#include <cstdio>

#include "game/engine/World.hpp"

namespace kw::spinrest {

using namespace std::chrono;

namespace {

// The text with its first two numbers swapped ("4/3/2024 ..." -> "3/4/2024 ..."), when it
// begins with two numbers of one or two digits and a date separator after each.
std::optional<std::string> SwapDayAndMonth(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    const auto number = [&](std::size_t from, std::size_t& end) {
        end = from;
        // Takes up to three digits so that a longer number is noticed and refused; a year-first
        // text such as "2024-03-04" is therefore not swapped.
        while (end < text.size() && end - from < 3 &&
               std::isdigit(static_cast<unsigned char>(text[end])))
            ++end;
        return end > from && end - from <= 2;
    };
    std::size_t firstEnd = 0, secondEnd = 0;
    if (!number(i, firstEnd) || firstEnd >= text.size()) return std::nullopt;
    const char sep = text[firstEnd];
    if (sep != '/' && sep != '-' && sep != '.') return std::nullopt;
    if (!number(firstEnd + 1, secondEnd) || secondEnd >= text.size() || text[secondEnd] != sep)
        return std::nullopt;
    std::string out(text.substr(0, i));
    out += text.substr(firstEnd + 1, secondEnd - firstEnd - 1);
    out += sep;
    out += text.substr(i, firstEnd - i);
    out += text.substr(secondEnd);
    return out;
}

}  // namespace

LocalTime Now(World& world) {
    auto& device = world.device();
    return time_point_cast<milliseconds>(device.now()) + device.utcOffset();
}

std::string Write(LocalTime time) {
    // Rounding down to the day keeps the time of day from being negative. Fractions of a second
    // are dropped from the stored text.
    const auto day = floor<days>(time);
    const year_month_day date{day};
    const hh_mm_ss<seconds> clock{floor<seconds>(time - day)};
    char out[32];
    std::snprintf(out, sizeof out, "%04d-%02u-%02uT%02d:%02d:%02d", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), int(clock.hours().count()),
                  int(clock.minutes().count()), int(clock.seconds().count()));
    return out;
}

std::optional<LocalTime> Read(std::string_view text, LocalTime now) {
    const auto us = servertime::ParseDate(text);
    // No rest is longer than kRest: an end further ahead was written day first.
    if (us && *us <= now + kRest + minutes(1)) return us;
    // On 4 March 2024 at 10:00, "4/3/2024 12:00:00" read month first is 3 April, too far ahead;
    // swapped it is 4 March, which is earlier and wins. The swapped reading also serves when the
    // first fails, as with a day of 25.
    const auto swapped = SwapDayAndMonth(text);
    const auto dayFirst = swapped ? servertime::ParseDate(*swapped) : std::nullopt;
    if (dayFirst && (!us || *dayFirst < *us)) return dayFirst;
    return us;
}

}  // namespace kw::spinrest
