#include "server/src/catalogue.hpp"

#include <filesystem>
#include <fstream>
#include <set>

namespace kw::server {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const char* const kLanguages[] = {"english", "hindi"};

class Reader {
  public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    [[noreturn]] void fail(const std::string& what) const {
        throw ContentError(file_ + ": " + what);
    }

    const json& member(const json& object, const char* key, const std::string& where) const {
        if (!object.is_object()) fail(where + " is not an object");
        auto it = object.find(key);
        if (it == object.end()) fail(where + " has no \"" + key + "\"");
        return *it;
    }
    std::string text(const json& object, const char* key, const std::string& where,
                     bool optional = false) const {
        if (optional && object.is_object() && !object.contains(key)) return {};
        const json& v = member(object, key, where);
        if (!v.is_string()) fail(where + "." + key + " is not a string");
        return v.get<std::string>();
    }
    std::int64_t integer(const json& object, const char* key, const std::string& where) const {
        const json& v = member(object, key, where);
        if (!v.is_number_integer()) fail(where + "." + key + " is not an integer");
        return v.get<std::int64_t>();
    }
    const json& array(const json& object, const char* key, const std::string& where) const {
        const json& v = member(object, key, where);
        if (!v.is_array()) fail(where + "." + key + " is not an array");
        return v;
    }
    std::vector<std::int64_t> ladder(const json& object, const char* key,
                                     const std::string& where) const {
        const json& v = array(object, key, where);
        if (v.size() != 14) fail(where + "." + key + " does not have 14 steps");
        std::vector<std::int64_t> out;
        for (const auto& n : v) {
            if (!n.is_number_integer()) fail(where + "." + key + " holds a non-integer");
            out.push_back(n.get<std::int64_t>());
        }
        return out;
    }
    Question question(const json& q, const std::string& where) const {
        Question out;
        out.id = text(q, "id", where);
        out.difficulty = static_cast<int>(integer(q, "difficulty", where));
        out.type = text(q, "type", where);
        out.que = text(q, "que", where);
        out.prompt = text(q, "prompt", where, true);
        static const char* const keys[] = {"options1", "options2", "options3", "options4"};
        int matches = 0;
        out.ans = text(q, "ans", where);
        for (int i = 0; i < 4; ++i) {
            out.options[i] = text(q, keys[i], where);
            if (out.options[i] == out.ans) ++matches;
        }
        if (matches != 1) fail(where + " (" + out.id + "): exactly one option must equal ans");
        if (out.type == "picture" && out.que.rfind("/pictures/", 0) != 0)
            fail(where + " (" + out.id + "): a picture question's que must be a /pictures/ path");
        return out;
    }
    std::vector<Question> questions(const json& list, const std::string& where) const {
        std::vector<Question> out;
        for (std::size_t i = 0; i < list.size(); ++i)
            out.push_back(question(list[i], where + "[" + std::to_string(i) + "]"));
        return out;
    }

  private:
    std::string file_;
};

json readJson(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(file.string() + ": cannot be read");
    try {
        return json::parse(in);
    } catch (const std::exception& e) {
        throw ContentError(file.string() + ": not valid JSON (" + e.what() + ")");
    }
}

}  // namespace

const Stage* Catalogue::stage(const std::string& subcatid) const {
    for (const auto& s : stages)
        if (s.subcatid == subcatid) return &s;
    return nullptr;
}

std::vector<const Stage*> Catalogue::stagesOf(const std::string& maincatid) const {
    std::vector<const Stage*> out;
    for (const auto& s : stages)
        if (s.maincatid == maincatid) out.push_back(&s);
    return out;
}

const std::vector<Question>* Catalogue::bank(const std::string& subcatid,
                                             const std::string& language) const {
    auto lang = banks.find(language);
    if (lang == banks.end()) return nullptr;
    auto it = lang->second.find(subcatid);
    return it == lang->second.end() ? nullptr : &it->second;
}

std::string absoluteUrl(const std::string& publicBase, const std::string& path) {
    if (path.rfind("http://", 0) == 0 || path.rfind("https://", 0) == 0) return path;
    std::string base = publicBase;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + (path.empty() || path.front() != '/' ? "/" : "") + path;
}

nlohmann::json questionJson(const Question& q, const std::string& publicBase) {
    nlohmann::json out = {{"type", q.type},
                          {"que", q.type == "text" ? q.que : absoluteUrl(publicBase, q.que)},
                          {"options1", q.options[0]},
                          {"options2", q.options[1]},
                          {"options3", q.options[2]},
                          {"options4", q.options[3]},
                          {"ans", q.ans},
                          {"id", q.id},
                          {"difficulty", q.difficulty}};
    if (!q.prompt.empty()) out["prompt"] = q.prompt;
    return out;
}

std::shared_ptr<const Catalogue> DirectoryCatalogueLoader::load() {
    const fs::path catalog = fs::path(dir_) / "catalog";
    auto catalogue = std::make_shared<Catalogue>();

    {
        const fs::path file = catalog / "maincat.json";
        Reader r(file.string());
        const json doc = readJson(file);
        const json& list = r.array(doc, "maincat", "document");
        std::set<std::string> ids;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string where = "maincat[" + std::to_string(i) + "]";
            MainCategory m{r.text(list[i], "_id", where), r.text(list[i], "name", where),
                           r.text(list[i], "name_hi", where, true), r.text(list[i], "pic", where),
                           r.text(list[i], "kind", where, true)};
            if (!ids.insert(m.id).second) r.fail(where + ": _id " + m.id + " appears twice");
            catalogue->mainCategories.push_back(std::move(m));
        }
    }
    {
        const fs::path file = catalog / "subcat.json";
        Reader r(file.string());
        const json doc = readJson(file);
        const json& list = r.array(doc, "subcat", "document");
        std::set<std::string> ids;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const json& s = list[i];
            const std::string where = "subcat[" + std::to_string(i) + "]";
            Stage st;
            st.subcatid = r.text(s, "subcatid", where);
            st.maincatid = r.text(s, "maincatid", where);
            st.name = r.text(s, "name", where);
            st.nameHi = r.text(s, "name_hi", where, true);
            st.pic = r.text(s, "pic", where);
            st.qtype = r.text(s, "qtype", where);
            st.bank = r.text(s, "bank", where);
            st.coinswin = r.integer(s, "coinswin", where);
            st.diamondswin = r.integer(s, "diamondswin", where);
            st.entryfees = r.integer(s, "entryfees", where);
            st.unlockprice = r.integer(s, "unlockprice", where);
            st.coinlist = r.ladder(s, "coinlist", where);
            st.diamondlist = r.ladder(s, "diamondlist", where);
            st.explist = r.ladder(s, "explist", where);
            if (!ids.insert(st.subcatid).second) r.fail(where + ": subcatid appears twice");
            bool known = false;
            for (const auto& m : catalogue->mainCategories) known = known || m.id == st.maincatid;
            if (!known) r.fail(where + ": maincatid " + st.maincatid + " is not a main category");
            if (st.bank.find("..") != std::string::npos || st.bank.empty() ||
                st.bank.front() == '/')
                r.fail(where + ": bank must be a path inside catalog/");
            catalogue->stages.push_back(std::move(st));
        }
    }
    for (const char* language : kLanguages) {
        for (const auto& st : catalogue->stages) {
            std::string relative = st.bank;
            if (auto p = relative.find("{language}"); p != std::string::npos)
                relative.replace(p, 10, language);
            const fs::path file = catalog / relative;
            if (!fs::exists(file)) continue;  // a stage may lack a bank in one language
            Reader r(file.string());
            const json doc = readJson(file);
            catalogue->banks[language][st.subcatid] =
                r.questions(r.array(doc, "questions", "document"), "questions");
        }
        const fs::path daily = catalog / "daily" / (std::string(language) + ".json");
        if (fs::exists(daily)) {
            Reader r(daily.string());
            const json doc = readJson(daily);
            const json& rounds = r.array(doc, "rounds", "document");
            for (std::size_t i = 0; i < rounds.size(); ++i) {
                const std::string where = "rounds[" + std::to_string(i) + "]";
                catalogue->dailyRounds[language].push_back(
                    {r.text(rounds[i], "id", where),
                     r.questions(r.array(rounds[i], "questions", where), where + ".questions")});
            }
        }
        const fs::path match = catalog / "match" / (std::string(language) + ".json");
        if (fs::exists(match)) {
            Reader r(match.string());
            const json doc = readJson(match);
            catalogue->matchPool[language] =
                r.questions(r.array(doc, "questions", "document"), "questions");
        }
    }
    if (const fs::path file = catalog / "logo.json"; fs::exists(file)) {
        Reader r(file.string());
        const json doc = readJson(file);
        const json& levels = r.array(doc, "levels", "document");
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const std::string where = "levels[" + std::to_string(i) + "]";
            LogoLevel level;
            level.level = static_cast<int>(r.integer(levels[i], "level", where));
            level.name = r.text(levels[i], "name", where);
            level.nameHi = r.text(levels[i], "name_hi", where, true);
            level.src = r.text(levels[i], "src", where);
            const json& logos = r.array(levels[i], "logos", where);
            for (std::size_t j = 0; j < logos.size(); ++j) {
                const std::string w = where + ".logos[" + std::to_string(j) + "]";
                level.logos.push_back({r.text(logos[j], "que", w), r.text(logos[j], "ans", w),
                                       r.text(logos[j], "category", w)});
            }
            catalogue->logoLevels.push_back(std::move(level));
        }
    }
    if (const fs::path file = catalog / "rings.json"; fs::exists(file)) {
        Reader r(file.string());
        const json doc = readJson(file);
        const json& rings = r.array(doc, "ring", "document");
        for (std::size_t i = 0; i < rings.size(); ++i)
            catalogue->rings.push_back(r.text(rings[i], "pic", "ring[" + std::to_string(i) + "]"));
    }
    if (const fs::path file = catalog / "avatars.json"; fs::exists(file)) {
        Reader r(file.string());
        const json doc = readJson(file);
        catalogue->guestPicture = r.text(doc, "guest", "document");
        const json& bots = r.array(doc, "bots", "document");
        for (std::size_t i = 0; i < bots.size(); ++i) {
            if (!bots[i].is_string()) r.fail("bots[" + std::to_string(i) + "] is not a string");
            catalogue->botPictures.push_back(bots[i].get<std::string>());
        }
    }
    return catalogue;
}

}  // namespace kw::server
