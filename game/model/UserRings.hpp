#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/platform/Image.hpp"

namespace kw {

// One entry of a ring table: a ring picture that ships with the game and the ring URL
// by which the server names it in `ringpic` fields.
struct UserRings {
    platform::Image ring;
    std::string Url;
};

// The ring of a ring URL: the first entry whose Url equals `ringpic` exactly, or
// nothing (the caller then leaves its ring image as it was). An entry whose Url is a
// path from the server's root ("/pictures/rings/ring-01.png") also matches that path
// behind any server address ("http://host:port/pictures/rings/ring-01.png"), because
// the server sends its pictures behind its own public address.
std::optional<platform::Image> RingLookup(const std::vector<UserRings>& table,
                                          const std::string& ringpic);

// A ring table from screen design data: [{"ring": "<asset path>", "Url": "<url>"}, ...]
// (the ring becomes the picture "asset:<path>"). Entries that are not objects are skipped.
std::vector<UserRings> RingTableFromDesign(const nlohmann::json& entries);

}  // namespace kw
