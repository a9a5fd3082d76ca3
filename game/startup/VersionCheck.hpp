#pragma once
#include <optional>
#include <string>

namespace kw {

// The update offer of the start-up: the published version (remote keyword
// "GameVersion", single precision) against the app's own version text (double
// precision narrowed to single), compared as numbers, so "1.10" is below "1.9".
class VersionCheck {
  public:
    // A decimal number filling the whole text (surrounding blanks allowed), or nullopt.
    static std::optional<float> ParseFloat(const std::string& text);
    static std::optional<double> ParseDouble(const std::string& text);
    // True when the published version is a number greater than the app's version. A
    // published or app version that is absent or not a number offers no update.
    static bool UpdateAvailable(const std::string& published, const std::string& appVersion);
    // The notice text: for each item of `updateList` split at ",", in order,
    // "=> " + item + two line breaks.
    static std::string NoticeText(const std::string& updateList);
};

}  // namespace kw
