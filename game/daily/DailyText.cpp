/*
 * Cleans server text, reads whole-number keywords and formats the spinner's countdown, keeping no
 * state of its own.
 */
#include "game/daily/DailyText.hpp"

#include "game/engine/World.hpp"
#include "game/model/FieldReader.hpp"

namespace kw::daily {

std::string WithoutReplacementChar(std::string text) {
    static const std::string kReplacement = "\xEF\xBF\xBD";
    // The search resumes where the match was erased, since the rest of the text has moved there;
    // this way two adjacent characters both go.
    for (auto at = text.find(kReplacement); at != std::string::npos;
         at = text.find(kReplacement, at))
        text.erase(at, kReplacement.size());
    return text;
}

std::optional<int> KeywordInteger(World& world, const char* keyword) {
    return net::ParseInt32(world.settings().getString(keyword));
}

std::string CountdownText(const SpanParts& left) {
    return std::to_string(left.hours) + " : " + std::to_string(left.minutes) + " : " +
           std::to_string(left.seconds);
}

bool CountdownRunning(const SpanParts& left) {
    return left.hours > 0 || left.minutes > 0 || left.seconds > 0;
}

}  // namespace kw::daily
