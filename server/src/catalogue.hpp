#pragma once
// The content catalogue the server answers from: categories, stages, question banks, daily
// rounds, the match pool, logo levels, rings and avatars. Picture references are paths under
// /pictures/; `absoluteUrl` turns one into the address a client can load.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace kw::server {

struct ContentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Question {
    std::string id;
    int difficulty = 1;
    std::string type;  // "text" or "picture"
    std::string que;   // the text, or a picture path
    std::string prompt;
    std::string options[4];
    std::string ans;
};

struct MainCategory {
    std::string id, name, nameHi, pic, kind;  // kind: "daily" or "stages"
};

struct Stage {
    std::string subcatid, maincatid, name, nameHi, pic, qtype, bank;
    std::int64_t coinswin = 0, diamondswin = 0, entryfees = 0, unlockprice = 0;
    std::vector<std::int64_t> coinlist, diamondlist, explist;  // 14 ladder steps each
};

struct DailyRound {
    std::string id;
    std::vector<Question> questions;
};

struct Logo {
    std::string que, ans, category;
};

struct LogoLevel {
    int level = 0;
    std::string name, nameHi, src;
    std::vector<Logo> logos;
};

struct Catalogue {
    std::vector<MainCategory> mainCategories;
    std::vector<Stage> stages;  // file order
    std::map<std::string, std::map<std::string, std::vector<Question>>>
        banks;                                                   // language → subcatid
    std::map<std::string, std::vector<DailyRound>> dailyRounds;  // language
    std::map<std::string, std::vector<Question>> matchPool;      // language
    std::vector<LogoLevel> logoLevels;
    std::vector<std::string> rings;
    std::string guestPicture;
    std::vector<std::string> botPictures;

    const Stage* stage(const std::string& subcatid) const;
    std::vector<const Stage*> stagesOf(const std::string& maincatid) const;
    const std::vector<Question>* bank(const std::string& subcatid,
                                      const std::string& language) const;
};

// Loads a catalogue from wherever it is kept.
class CatalogueLoader {
  public:
    virtual ~CatalogueLoader() = default;
    // Throws ContentError naming the file and the problem.
    virtual std::shared_ptr<const Catalogue> load() = 0;
};

// Reads the generated content folder (catalog/*.json beside pictures/).
class DirectoryCatalogueLoader : public CatalogueLoader {
  public:
    explicit DirectoryCatalogueLoader(std::string dir) : dir_(std::move(dir)) {}
    std::shared_ptr<const Catalogue> load() override;

  private:
    std::string dir_;
};

// "http://host:port" + "/pictures/..."; addresses that are already absolute stay as they are.
std::string absoluteUrl(const std::string& publicBase, const std::string& path);

// A question as the game reads it (`Questionbank`, `Dailyquestionbank`): type, que (a picture
// question's an absolute address), options1-4, ans, and the extra id, difficulty and prompt.
nlohmann::json questionJson(const Question& q, const std::string& publicBase);

}  // namespace kw::server
