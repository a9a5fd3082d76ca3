#pragma once
// General notifications: a title and a text in one language, posted by the operator
// (`kwelmora-server notify`) and listed to the players of that language, newest first.
#include "server/src/store/store.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace kw::server {

struct Notice {
    std::int64_t seq = 0;
    std::string title;
    std::string text;
};

class Notices {
  public:
    static constexpr std::size_t kMaxTitle = 100;  // bytes of UTF-8
    static constexpr std::size_t kMaxText = 1000;
    static constexpr std::size_t kListed = 50;  // newest notices one answer lists

    // "" when the notice may be posted, else why not: the language is "english" or
    // "hindi", the title and the text are not empty and within their lengths, the title holds
    // no control characters and the text none but line breaks.
    static std::string check(const std::string& language, const std::string& title,
                             const std::string& text);
    // Posts a notice that check() allows; returns its number.
    static std::int64_t post(db::Tx& tx, const std::string& language, const std::string& title,
                             const std::string& text);
    // The newest notices of the language ("english" for any other value), newest first.
    static std::vector<Notice> latest(db::Tx& tx, const std::string& language);
};

}  // namespace kw::server
