/*
 * Validates, stores and lists short notices in the general_notifications table. A caller runs
 * check() first and post() only when that returned an empty string, since post() inserts what it
 * is given without checking. latest() reads the same table back, ordered by the seq number the
 * database gave each row.
 */
#include "server/src/wallet/notices.hpp"

#include "server/src/clock_text.hpp"

#include <algorithm>

namespace kw::server {
namespace {

// The cast keeps UTF-8 bytes of 0x80 and above, negative where char is signed, from counting as
// control characters. A tab or a carriage return is refused even with lineBreaks.
bool hasControl(const std::string& text, bool lineBreaks) {
    return std::any_of(text.begin(), text.end(), [lineBreaks](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        if (lineBreaks && c == '\n') return false;
        return c < 0x20 || c == 0x7F;
    });
}

}  // namespace

std::string Notices::check(const std::string& language, const std::string& title,
                           const std::string& text) {
    if (language != "english" && language != "hindi")
        return "the language is \"english\" or \"hindi\"";
    // Sizes count bytes, not letters: at three bytes per Devanagari letter, 100 bytes hold 33.
    if (title.empty() || title.size() > kMaxTitle)
        return "the title has 1 to " + std::to_string(kMaxTitle) + " bytes";
    if (text.empty() || text.size() > kMaxText)
        return "the text has 1 to " + std::to_string(kMaxText) + " bytes";
    if (hasControl(title, false)) return "the title holds a control character";
    if (hasControl(text, true)) return "the text holds a control character";
    return {};
}

std::int64_t Notices::post(db::Tx& tx, const std::string& language, const std::string& title,
                           const std::string& text) {
    return tx
        .exec(
            "INSERT INTO general_notifications (language, title, body, created_at) "
            "VALUES ($1, $2, $3, $4) RETURNING seq",
            {language, title, text, utcNowText()})
        .rows.at(0)
        .integer(0);
}

std::vector<Notice> Notices::latest(db::Tx& tx, const std::string& language) {
    const std::string lang = language == "hindi" ? "hindi" : "english";
    const auto result = tx.exec(
        "SELECT seq, title, body FROM general_notifications WHERE language = $1 "
        "ORDER BY seq DESC LIMIT $2",
        {lang, static_cast<std::int64_t>(kListed)});
    std::vector<Notice> list;
    for (const auto& row : result.rows) list.push_back({row.integer(0), row.text(1), row.text(2)});
    return list;
}

}  // namespace kw::server
