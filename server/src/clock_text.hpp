#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace kw::server {
// The current UTC time as "YYYY-MM-DDTHH:MM:SS.mmmZ".
std::string utcNowText();
// `at` in the same form.
std::string utcText(std::chrono::system_clock::time_point at);
// The time of a text in that form; nothing for any other text.
std::optional<std::chrono::system_clock::time_point> parseUtcText(std::string_view text);
}  // namespace kw::server
