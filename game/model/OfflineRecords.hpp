#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/model/FieldReader.hpp"
#include "game/model/Question.hpp"

namespace kw {

// The shipped offline catalogue ("englishque/SubCat") and question pool
// ("englishque/englishque").

struct SubCat {
    std::string name;
    int coinswin = 0;
    int diamondswin = 0;
    int entryfees = 0;
    int unlockprice = 0;
    std::vector<int> coinlist;
    std::vector<int> diamondlist;
    std::vector<int> explist;
    std::vector<QueList> Que_List;
};

struct Offline_Subcat {
    std::vector<SubCat> sub_cat;
};

struct Eng_Que_Data {
    std::vector<QueList> Eng_Que;
};

inline void from_json(const nlohmann::json& j, SubCat& s) {
    net::RecordField(j, "name", s.name);
    net::RecordField(j, "coinswin", s.coinswin);
    net::RecordField(j, "diamondswin", s.diamondswin);
    net::RecordField(j, "entryfees", s.entryfees);
    net::RecordField(j, "unlockprice", s.unlockprice);
    net::RecordField(j, "coinlist", s.coinlist);
    net::RecordField(j, "diamondlist", s.diamondlist);
    net::RecordField(j, "explist", s.explist);
    net::RecordField(j, "Que_List", s.Que_List);
}

inline void from_json(const nlohmann::json& j, Offline_Subcat& o) {
    net::RecordField(j, "sub_cat", o.sub_cat);
}

inline void from_json(const nlohmann::json& j, Eng_Que_Data& d) {
    net::RecordField(j, "Eng_Que", d.Eng_Que);
}

// The settings key of the lock state of offline page `page`: "iscitylock" + the page.
inline std::string CityLockKey(int page) {
    return "iscitylock" + std::to_string(page);
}

}  // namespace kw
