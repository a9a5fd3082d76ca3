#pragma once
#include <memory>
#include <nlohmann/json.hpp>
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
class ScreenLoader {
  public:
    // Parses a design; throws ScreenLoadError with the view path on a malformed one.
    static ViewPtr parseView(const nlohmann::json& node, const std::string& path);
    static std::unique_ptr<Screen> build(World& world, const std::string& name,
                                         const nlohmann::json& design);
};

}  // namespace kw
