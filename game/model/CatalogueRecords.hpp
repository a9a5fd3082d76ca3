#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/model/FieldReader.hpp"

namespace kw {

// One main category of the online catalogue, in the server's order.
struct MainCatList {
    std::string name;
    std::string _id;  // sent back as `mid`
    std::string pic;
};

// One sub-category (a stage of the classic climb) of a main category.
struct Subcat {
    std::string name;
    std::string pic;
    int coinswin = 0;
    int diamondswin = 0;
    int entryfees = 0;
    int unlockprice = 0;
    std::string maincatid;
    std::vector<int> coinlist;
    std::vector<int> diamondlist;
    std::vector<int> explist;
    std::string subcatid;  // sent back as `subcat`; empty when the server sent none
    std::string qtype;
};

// Record reading (fields the JSON lacks keep their defaults).
inline void from_json(const nlohmann::json& j, MainCatList& c) {
    net::RecordField(j, "name", c.name);
    net::RecordField(j, "_id", c._id);
    net::RecordField(j, "pic", c.pic);
}

inline void from_json(const nlohmann::json& j, Subcat& s) {
    net::RecordField(j, "name", s.name);
    net::RecordField(j, "pic", s.pic);
    net::RecordField(j, "coinswin", s.coinswin);
    net::RecordField(j, "diamondswin", s.diamondswin);
    net::RecordField(j, "entryfees", s.entryfees);
    net::RecordField(j, "unlockprice", s.unlockprice);
    net::RecordField(j, "maincatid", s.maincatid);
    net::RecordField(j, "coinlist", s.coinlist);
    net::RecordField(j, "diamondlist", s.diamondlist);
    net::RecordField(j, "explist", s.explist);
    net::RecordField(j, "subcatid", s.subcatid);
    net::RecordField(j, "qtype", s.qtype);
}

}  // namespace kw
