#include "server/src/reports/report_lookup.hpp"

namespace kw::server::reports {
namespace {

const Question* inList(const std::vector<Question>& list, const std::string& id) {
    for (const Question& q : list)
        if (q.id == id) return &q;
    return nullptr;
}

const Question* inLanguage(const Catalogue& catalogue, const std::string& language,
                           const std::string& id) {
    if (auto banks = catalogue.banks.find(language); banks != catalogue.banks.end())
        for (const auto& [subcat, bank] : banks->second)
            if (const Question* q = inList(bank, id)) return q;
    if (auto rounds = catalogue.dailyRounds.find(language); rounds != catalogue.dailyRounds.end())
        for (const DailyRound& round : rounds->second)
            if (const Question* q = inList(round.questions, id)) return q;
    if (auto pool = catalogue.matchPool.find(language); pool != catalogue.matchPool.end())
        if (const Question* q = inList(pool->second, id)) return q;
    return nullptr;
}

}  // namespace

const Question* findQuestion(const Catalogue& catalogue, const std::string& id) {
    if (const Question* q = inLanguage(catalogue, "english", id)) return q;
    for (const auto& [language, banks] : catalogue.banks)
        if (language != "english")
            if (const Question* q = inLanguage(catalogue, language, id)) return q;
    return nullptr;
}

}  // namespace kw::server::reports
