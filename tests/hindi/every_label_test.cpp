// Every fixed label of every screen design, and of the shared fragment the designs take
// in, reads in Hindi when the game is in Hindi: no label is left in Latin letters (names
// and numbers aside), and a label drawn in the legacy face holds exactly the conversion of
// its Hindi text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/engine/Screen.hpp"
#include "game/engine/ScreenLoader.hpp"
#include "game/engine/View.hpp"
#include "game/shell/HindiLabel.hpp"
#include "game/shell/UnicodeToKrutidev.hpp"
#include "sim/SimGame.hpp"

namespace kw::test {
namespace {

namespace fs = std::filesystem;

// Names the game keeps in Latin letters in Hindi too, and the option letters A-D.
const std::vector<std::string> kNames = {
    "Google Play Games", "Kwelmora", "Facebook", "WhatsApp", "Instagram",
    "English",           "A:",       "B:",       "C:",       "D:"};

// The text with the names taken out still holds a Latin letter.
bool LeftInLatin(std::string text) {
    for (const auto& name : kNames)
        for (auto at = text.find(name); at != std::string::npos; at = text.find(name))
            text.erase(at, name.size());
    for (char c : text)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    return false;
}

nlohmann::json Read(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

void ForEachView(View& view, const std::function<void(View&)>& fn) {
    fn(view);
    for (std::size_t i = 0; i < view.children().size(); ++i) ForEachView(*view.children()[i], fn);
}

TEST(EveryLabel, EveryScreenDesignReadsInHindi) {
    const fs::path assets(KW_ASSETS_DIR);
    // The fragment's labels are checked on every screen that takes it in.
    std::map<std::string, int> fragmentLabelsChecked;
    // Kept in a variable: a range over a part of a temporary outlives the temporary.
    const auto shell = Read(assets / "fragments" / "Shell.json");
    for (const auto& view : shell["views"])
        ForEachView(*ScreenLoader::parseView(view, "Shell"), [&](View& v) {
            if (v.kind() == ViewKind::Text) fragmentLabelsChecked[v.name()] = 0;
        });

    int screens = 0;
    for (const auto& entry : fs::directory_iterator(assets / "screens")) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        ++screens;
        sim::SimGame game;
        game.platform().settings.setString("language", "hindi");
        game.loadScreen(name);
        Screen& screen = *game.world().screen();
        // Every template's entry, as the screen would make them.
        for (const auto& t : Read(entry.path()).value("templates", nlohmann::json::array()))
            screen.instantiate(t["name"].get<std::string>(), screen.root());
        // Every view shown, so that every label's behaviours run as when it is first seen.
        ForEachView(screen.root(), [](View& v) { v.setActive(true); });

        std::map<View*, std::string> hindi;
        ForEachView(screen.root(), [&](View& v) {
            if (v.kind() != ViewKind::Text) return;
            hindi[&v] = v.text();
            if (fragmentLabelsChecked.count(v.name())) ++fragmentLabelsChecked[v.name()];
            EXPECT_FALSE(LeftInLatin(v.text()))
                << name << ": the label " << v.name() << " reads \"" << v.text() << "\"";
        });
        // The labels that opt in to the legacy face are converted once, from that text.
        game.frame();
        game.frame();
        for (const auto& [label, unicode] : hindi)
            if (label->font() == hindi::LegacyFace) {
                EXPECT_EQ(label->text(), UnicodeToKrutidev::UnicodeToKrutiDev(unicode))
                    << name << ": the legacy label " << label->name();
            }
    }
    EXPECT_GT(screens, 0);
    for (const auto& [label, checked] : fragmentLabelsChecked)
        EXPECT_GT(checked, 0) << "the fragment's view " << label << " was on no screen";
}

// The check itself: Latin words fail, names and numbers pass.
TEST(EveryLabel, NamesAndNumbersAsideLatinLettersAreLeftInLatin) {
    EXPECT_TRUE(LeftInLatin("Play"));
    EXPECT_TRUE(LeftInLatin("खेलें OK"));
    EXPECT_TRUE(LeftInLatin("Ver 1.7"));
    EXPECT_FALSE(LeftInLatin("Facebook से जारी रखें"));
    EXPECT_FALSE(LeftInLatin("Google Play Games से जारी रखें"));
    EXPECT_FALSE(LeftInLatin("A:"));
    EXPECT_FALSE(LeftInLatin("1,500 · 3"));
    EXPECT_FALSE(LeftInLatin(""));
}

}  // namespace
}  // namespace kw::test
