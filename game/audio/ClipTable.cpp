#include "game/audio/ClipTable.hpp"

namespace kw {

std::string ClipAsset(const std::string& name) {
    return "sounds/" + name + ".wav";
}

const std::vector<ClipEntry>& DefaultClipTable() {
    // Music (looping): the start screen, the main menu, a classic question, the
    // audience poll. The question clock's tick loops too: it is stopped or paused
    // whenever the clock ends or is held, whatever the clock's length.
    static const std::vector<ClipEntry> table = [] {
        const std::pair<const char*, bool> clips[] = {
            {"Intro_bg", true},
            {"mainmanu_bg", true},
            {"qui_bg", true},
            {"audincepoll", true},
            {"audincefinish", false},
            {"countdowun", true},
            {"opabtionselect", false},
            {"rightans", false},
            {"wrongans", false},
            {"swipe", false},
            {"coinsganaret", false},
            {"coinsmove", false},
            {"Win", false},
            {"Loss", false},
        };
        std::vector<ClipEntry> out;
        for (const auto& [name, loop] : clips) out.push_back({name, ClipAsset(name), loop});
        return out;
    }();
    return table;
}

}  // namespace kw
