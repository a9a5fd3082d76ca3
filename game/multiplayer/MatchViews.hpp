#pragma once
// Small helpers of the multiplayer screens: picture downloads into image views, the ring
// table and the bot pictures of a design, cleaned question texts and texts in the
// player's language.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/model/UserRings.hpp"
#include "game/platform/Image.hpp"

namespace kw {

class Behaviour;
class View;
class World;

namespace match {

// `text` without any U+FFFD (the Unicode replacement character).
std::string Clean(std::string text);

// Downloads the picture at `url` into `view` as a task of `owner` (dropped once `owner`
// is gone). The view is cleared first; an address of 5 characters or fewer, or a failed
// download, leaves it empty. A later download into the same view wins over an earlier one.
void ShowPicture(Behaviour& owner, View& view, const std::string& url);

// The ring of `ringpic` on `ring`; a ring the table does not know leaves the image as it was.
void ShowRing(const std::vector<UserRings>& table, View& ring, const std::string& ringpic);

// The pictures a design lists: ["<asset path>", ...] as "asset:<path>".
std::vector<platform::Image> PicturesFromDesign(const nlohmann::json& list);

// `english` or `hindi` by the stored language.
std::string Say(World& world, const std::string& english, const std::string& hindi);
// Writes a text of the player's language on a label (Hindi goes through hindi::SetLabel).
void Write(World& world, View& label, const std::string& text);
// A text of the design data {"english": ..., "hindi": ...} in the stored language, with
// "{0}" replaced by `arg`.
std::string SayDesign(World& world, const nlohmann::json& texts, const std::string& arg = "");

}  // namespace match
}  // namespace kw
