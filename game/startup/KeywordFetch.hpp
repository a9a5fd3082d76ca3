#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kw {

class World;

// One keyword and value pair of the keyword list.
struct List {
    std::string keyword;
    std::string value;
};

// The keyword list document: {"status", "msg", "list": [{"keyword", "value"}]}. Only
// `list` is read.
struct GameData {
    std::vector<List> list;

    // Reads a body. Anything but a JSON object whose `list` is an array of objects, each
    // with a text `keyword` and a text `value`, is refused as a whole (nullopt).
    static std::optional<GameData> Parse(const std::string& body);
};

// The remote configuration fetch that opens the start-up: GET of
// configServerUrl + "/v1/keyword/list", every pair written into the settings store as
// text in list order (a repeated keyword ends with its last value), then the app-open
// advert is asked to load. `done(true)` when the pairs are stored; `done(false)` after a
// network error, an HTTP error status or a body that cannot be read, with nothing
// stored. `done` runs on the frame loop, and not at all once `alive` has expired (the
// asking object is gone).
class KeywordFetch {
  public:
    static constexpr const char* kPath = "/v1/keyword/list";
    static void Run(World& world, std::weak_ptr<const void> alive,
                    std::function<void(bool fetched)> done);
};

}  // namespace kw
