#include "server/src/keyword_list.hpp"

#include "server/src/log.hpp"

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace kw::server {

const std::vector<std::string>& KeywordList::keywordsTheGameReads() {
    static const std::vector<std::string> names = {"GameVersion",
                                                   "UpdateList",
                                                   "UpdateLink",
                                                   "PrivacyPolicy",
                                                   "TermAndCondition",
                                                   "MoreGame",
                                                   "GameZopLink",
                                                   "QurekaLink",
                                                   "Admob_Banner_Id",
                                                   "Admob_Interstitial_Id",
                                                   "Admob_RewardedVideo_Id",
                                                   "Admob_Open_Id",
                                                   "Video_Reward_Coins",
                                                   "Video_Reward_SpinnerTimeDecres",
                                                   "Spinner_Prizes",
                                                   "Spinner_P_Index",
                                                   "CoinsPackge",
                                                   "DimondPackge",
                                                   "Round_Que_Coins",
                                                   "RoundQuestionTimeLimit",
                                                   "Lifeline_Coin",
                                                   "DebugMac",
                                                   "AllUserCanDebug"};
    return names;
}

std::vector<KeywordList::Pair> KeywordList::parse(const std::string& text) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("not valid JSON: ") + e.what());
    }
    if (!doc.is_object()) throw std::runtime_error("the document is not a JSON object");
    auto list = doc.find("list");
    if (list == doc.end() || !list->is_array())
        throw std::runtime_error("\"list\" is not an array");
    std::vector<Pair> pairs;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const auto& item = (*list)[i];
        const std::string where = "list[" + std::to_string(i) + "]";
        if (!item.is_object()) throw std::runtime_error(where + " is not an object");
        auto k = item.find("keyword");
        auto v = item.find("value");
        if (k == item.end() || !k->is_string() || k->get<std::string>().empty())
            throw std::runtime_error(where + ": \"keyword\" must be a non-empty string");
        if (v == item.end() || !v->is_string())
            throw std::runtime_error(where + " (" + k->get<std::string>() +
                                     "): \"value\" must be a string");
        Pair pair{k->get<std::string>(), v->get<std::string>()};
        if (!seen.insert(pair.keyword).second)
            throw std::runtime_error(where + ": keyword \"" + pair.keyword + "\" appears twice");
        pairs.push_back(std::move(pair));
    }
    return pairs;
}

bool KeywordList::load(const std::string& path) {
    {
        std::lock_guard lock(mutex_);
        path_ = path;
    }
    std::vector<Pair> pairs;
    try {
        std::ifstream in(path, std::ios::binary);
        if (!in) throw std::runtime_error("cannot be read");
        std::stringstream buffer;
        buffer << in.rdbuf();
        pairs = parse(buffer.str());
    } catch (const std::exception& e) {
        Log::error("keyword list not loaded", {{"path", path}, {"error", e.what()}});
        return false;
    }
    std::set<std::string> present;
    auto values = std::make_shared<std::map<std::string, std::string>>();
    nlohmann::json list = nlohmann::json::array();
    for (const auto& pair : pairs) {
        present.insert(pair.keyword);
        values->emplace(pair.keyword, pair.value);
        list.push_back({{"keyword", pair.keyword}, {"value", pair.value}});
    }
    for (const auto& name : keywordsTheGameReads()) {
        if (!present.count(name))
            Log::warn("keyword list lacks a keyword the game reads", {{"keyword", name}});
    }
    nlohmann::json doc = {{"status", "true"}, {"msg", "List."}, {"list", std::move(list)}};
    auto body = std::make_shared<const std::string>(doc.dump());
    {
        std::lock_guard lock(mutex_);
        body_ = std::move(body);
        values_ = std::move(values);
        size_ = pairs.size();
    }
    Log::info("keyword list loaded", {{"path", path}, {"keywords", pairs.size()}});
    return true;
}

std::shared_ptr<const std::string> KeywordList::body() const {
    std::lock_guard lock(mutex_);
    return body_;
}

std::optional<std::string> KeywordList::value(const std::string& keyword) const {
    std::shared_ptr<const std::map<std::string, std::string>> values;
    {
        std::lock_guard lock(mutex_);
        values = values_;
    }
    auto it = values->find(keyword);
    if (it == values->end()) return std::nullopt;
    return it->second;
}

std::size_t KeywordList::size() const {
    std::lock_guard lock(mutex_);
    return size_;
}

}  // namespace kw::server
