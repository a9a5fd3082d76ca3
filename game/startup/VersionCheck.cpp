#include "game/startup/VersionCheck.hpp"

#include <charconv>
#include <string_view>

namespace kw {

namespace {

std::string_view trimmed(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

template <class T>
std::optional<T> parseWhole(const std::string& text) {
    std::string_view s = trimmed(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    T value{};
    const auto [end, ec] =
        std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::fixed);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<float> VersionCheck::ParseFloat(const std::string& text) {
    return parseWhole<float>(text);
}

std::optional<double> VersionCheck::ParseDouble(const std::string& text) {
    return parseWhole<double>(text);
}

bool VersionCheck::UpdateAvailable(const std::string& published, const std::string& appVersion) {
    const auto stored = ParseFloat(published);
    const auto own = ParseDouble(appVersion);
    if (!stored || !own) return false;
    return *stored > static_cast<float>(*own);
}

std::string VersionCheck::NoticeText(const std::string& updateList) {
    std::string text;
    std::size_t begin = 0;
    while (true) {
        const std::size_t comma = updateList.find(',', begin);
        const std::string item = updateList.substr(
            begin, comma == std::string::npos ? std::string::npos : comma - begin);
        text += "=> " + item + "\n\n";
        if (comma == std::string::npos) break;
        begin = comma + 1;
    }
    return text;
}

}  // namespace kw
