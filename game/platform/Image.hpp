#pragma once
#include <string>

namespace kw::platform {

// A picture ready to show. `source` names it for the front end: "asset:<path>" for a
// picture that ships with the game, or a key of the platform's decoded-picture cache.
struct Image {
    std::string source;
    int width = 0;
    int height = 0;
    bool empty() const { return source.empty(); }
    bool operator==(const Image&) const = default;
};

}  // namespace kw::platform
