#include "server/src/daily/daily_keywords.hpp"

#include "server/src/daily/daily_rules.hpp"

namespace kw::server {

std::optional<std::string> keywordText(const KeywordList& keywords, const std::string& name) {
    try {
        for (const auto& pair : KeywordList::parse(*keywords.body()))
            if (pair.keyword == name) return pair.value;
    } catch (const std::exception&) {
        // The list in service always parses; a broken one is never swapped in.
    }
    return std::nullopt;
}

std::optional<std::int64_t> keywordAmount(const KeywordList& keywords, const std::string& name) {
    const auto text = keywordText(keywords, name);
    if (!text) return std::nullopt;
    const auto list = parseAmountList(*text);
    if (!list || list->size() != 1) return std::nullopt;
    return list->front();
}

}  // namespace kw::server
