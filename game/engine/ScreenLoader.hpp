#pragma once
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "game/engine/View.hpp"

namespace kw {

class Screen;
class World;

class ScreenLoadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Builds screens from their designs, assets/screens/<Name>.json:
//   { "name": "...", "views": [ view... ], "templates": [ view... ] }
//   view: { "name", "kind", "active"?, "interactable"?, "text"?, "color"?, "image"?,
//           "value"?, "min"?, "max"?, "isOn"?, "clips"?:
//           [{"name","duration","events":[{"time","name"}]}], "behaviours"?: [ {"type": "...",
//           ...params} ], "data"?: {...}, "children"?: [ view... ] }
//
// A design may take in fragments, views and behaviour parameters that several screens
// share, from assets/fragments/<Name>.json ({ "name", "views": [...], "behaviours"?: [...] }):
//   "fragments": [ "Shell", or {"name": "Shell", "except": ["<view>", ...]} ]
// A fragment's views follow the screen's own top-level views, in the fragment's order.
// "except" leaves views of the fragment out, with their subtrees and with the entries of the
// fragment's behaviour parameters keyed by their names (a button's wiring goes with it).
// A fragment's behaviour adds its parameters to the screen's own root behaviour of the same
// type (object parameters merge entry by entry), or is added when the screen has none. A
// view name declared by both the screen and a fragment, a parameter entry both set, an
// unknown fragment and an "except" naming no view of it all fail the load.
class ScreenLoader {
  public:
    // A fragment's design by name; nullopt when there is no such fragment.
    using FragmentSource = std::function<std::optional<nlohmann::json>(const std::string& name)>;

    // Parses a design; throws ScreenLoadError with the view path on a malformed one.
    static ViewPtr parseView(const nlohmann::json& node, const std::string& path);
    // The design with the fragments it names merged in (a copy; the design itself when it
    // names none).
    static nlohmann::json withFragments(const std::string& screen, const nlohmann::json& design,
                                        const FragmentSource& fragments);
    // Builds the screen of a design, its fragments read from the world's assets.
    static std::unique_ptr<Screen> build(World& world, const std::string& name,
                                         const nlohmann::json& design);
};

}  // namespace kw
