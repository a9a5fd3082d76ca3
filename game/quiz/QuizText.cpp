#include "game/quiz/QuizText.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "game/engine/World.hpp"
#include "game/model/SettingsKeys.hpp"

namespace kw {

std::string WithoutReplacementChar(std::string text) {
    static const std::string kReplacement = "\xEF\xBF\xBD";
    for (auto pos = text.find(kReplacement); pos != std::string::npos;
         pos = text.find(kReplacement, pos))
        text.erase(pos, kReplacement.size());
    return text;
}

std::string PollLabel(double share) {
    const double rounded = std::nearbyint(share * 100.0) / 100.0;  // ties to even
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", rounded * 100.0);
    return std::string(buffer) + "%";
}

bool IsEnglish(World& world) {
    return world.settings().getString(keys::language, "english") == "english";
}

bool StoredInteger(World& world, const char* keyword, int& out) {
    if (!world.settings().hasKey(keyword)) return false;
    const std::string text = world.settings().getString(keyword);
    int value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return false;
    out = value;
    return true;
}

}  // namespace kw
