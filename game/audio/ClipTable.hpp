#pragma once
#include <string>
#include <vector>

namespace kw {

// The clips the game plays, by name, with their sound asset and loop flag.
struct ClipEntry {
    std::string name;
    std::string asset;  // "sounds/<name>.wav"
    bool loop = false;
};

// Every clip name the game plays, in a fixed order (the music clips loop).
const std::vector<ClipEntry>& DefaultClipTable();
// The asset path of a clip name.
std::string ClipAsset(const std::string& name);

}  // namespace kw
