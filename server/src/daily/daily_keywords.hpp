#pragma once
// The keywords of the keyword list that the daily modes' rules read, as the game reads them.
#include "server/src/keyword_list.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace kw::server {

// The value of a keyword of the list now in service; nothing when it is not there.
std::optional<std::string> keywordText(const KeywordList& keywords, const std::string& name);
// The value as a whole number of 0 or more; nothing when absent or not such a number.
std::optional<std::int64_t> keywordAmount(const KeywordList& keywords, const std::string& name);

}  // namespace kw::server
