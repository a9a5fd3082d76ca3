#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/engine/Behaviour.hpp"

namespace kw {

// The credits screen ("Credits", opened from the main menu's settings): one entry per source
// of the content in `assets/credits.json` (its name and version, licence and what the game
// uses it for, from template "Credit_Item" in "Credits_List"); an entry opens "Notice_Panel"
// with its attribution and the full licence text it is shipped under (the same texts as
// `assets/NOTICES.txt`). A file that cannot be read is logged and leaves the list empty.
class Credits : public Behaviour {
  public:
    static constexpr const char* kCreditsPath = "credits.json";

    struct Entry {
        std::string name, version, license, url, attribution, usedFor, notice;
    };

    Credits(World& world, View* host, const nlohmann::json& params);

    std::vector<Entry> entries;

    // Shows the notice of entry `index`.
    void ShowNotice(std::size_t index);

    void bind() override;
    void start() override;

  private:
    View* Credits_List = nullptr;
    View* Notice_Panel = nullptr;
    View* Notice_Title_txt = nullptr;
    View* Notice_txt = nullptr;
};

}  // namespace kw
