// Every fixed label of every screen design, and of the shared fragment the designs take
// in, reads in Hindi when the game is in Hindi: no label is left in Latin letters (names
// and numbers aside), a label drawn in the legacy face holds exactly the conversion of its
// Hindi text, and every fixed Hindi label is drawn in the legacy face (it carries a
// hindiGlyph) unless it is one of the few listed below that stay Unicode.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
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

// The screen started in Hindi with every template's entry made, as the screen would make
// them, and every view shown, so that every label's behaviours run as when it is first
// seen (the legacy labels are not converted yet: that happens at the end of the frame).
std::unique_ptr<sim::SimGame> OpenInHindi(const fs::path& design) {
    auto game = std::make_unique<sim::SimGame>();
    game->platform().settings.setString("language", "hindi");
    game->loadScreen(design.stem().string());
    Screen& screen = *game->world().screen();
    for (const auto& t : Read(design).value("templates", nlohmann::json::array()))
        screen.instantiate(t["name"].get<std::string>(), screen.root());
    ForEachView(screen.root(), [](View& v) { v.setActive(true); });
    return game;
}

bool HasDevanagari(const std::string& text) {
    // U+0900 to U+097F: E0 A4 80 to E0 A5 BF in UTF-8.
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (static_cast<unsigned char>(text[i]) == 0xE0 &&
            (static_cast<unsigned char>(text[i + 1]) == 0xA4 ||
             static_cast<unsigned char>(text[i + 1]) == 0xA5))
            return true;
    return false;
}

// Fixed Hindi labels that stay Unicode, in the default face, in Hindi too. Every other
// label named in a language set (ChangeLanguage's UiText) with a Hindi text, written in
// Hindi in a design, or holding Hindi once its screen has started, carries a hindiGlyph
// and is drawn in the legacy face. A name here that no screen has any more fails the test.
const std::map<std::string, std::string> kStayUnicode = {
    // Latin letters: the legacy face holds Devanagari pieces at their positions.
    {"Transfer_Facebook_btn_txt", "\"Facebook से जारी रखें\""},
    {"Profile_Transfer_Facebook_btn_txt", "\"Facebook से जारी रखें\""},
    {"Transfer_Google_btn_txt", "\"Google Play Games से जारी रखें\""},
    {"Profile_Transfer_Google_btn_txt", "\"Google Play Games से जारी रखें\""},
    {"Rate_Title_txt", "\"क्या आपको Kwelmora पसंद आ रहा है?\""},
    // Content, not a fixed label: the offline sub-category's name from the shipped list,
    // like the names the server sends.
    {"CityName", "the offline category's name"},
    // सेटिंग्स: the table writes the half ग् as a full ग (docs/hindi-font.md).
    {"Setting_btn_txt", "सेटिंग्स"},
    {"Setting_Title_txt", "सेटिंग्स"},
};

// The labels of a design (and of the fragments it takes in) that a language set fills
// with a Hindi text, or that the design writes in Hindi.
std::set<std::string> FixedHindiLabels(const fs::path& design) {
    std::set<std::string> out;
    std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& node) {
        if (node.is_object()) {
            if (node.value("type", "") == "ChangeLanguage" && node.contains("UiText") &&
                node.contains("HindTxt")) {
                const auto& names = node["UiText"];
                const auto& hindi = node["HindTxt"];
                for (std::size_t i = 0; i < names.size() && i < hindi.size(); ++i)
                    if (HasDevanagari(hindi[i].get<std::string>()))
                        out.insert(names[i].get<std::string>());
            }
            if (node.value("kind", "") == "text" && node.contains("text") &&
                node["text"].is_string() && HasDevanagari(node["text"].get<std::string>()))
                out.insert(node["name"].get<std::string>());
        }
        if (node.is_structured())
            for (const auto& child : node) visit(child);
    };
    const nlohmann::json screen = Read(design);
    visit(screen);
    for (const auto& fragment : screen.value("fragments", nlohmann::json::array())) {
        const std::string name = fragment.is_string() ? fragment.get<std::string>()
                                                      : fragment["name"].get<std::string>();
        visit(Read(design.parent_path().parent_path() / "fragments" / (name + ".json")));
    }
    return out;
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
        const auto opened = OpenInHindi(entry.path());
        sim::SimGame& game = *opened;
        Screen& screen = *game.world().screen();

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

// Every fixed Hindi label of every screen, and of the screens still to come, is drawn in
// the legacy face: it carries a hindiGlyph (a label that holds Unicode Hindi in the default
// face once its screen has started is one that lacks it), or it is listed in kStayUnicode.
TEST(EveryLabel, FixedHindiLabelsAreDrawnInTheLegacyFace) {
    const fs::path assets(KW_ASSETS_DIR);
    std::set<std::string> exemptionsSeen;
    for (const auto& entry : fs::directory_iterator(assets / "screens")) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        const std::set<std::string> fixed = FixedHindiLabels(entry.path());
        const auto game = OpenInHindi(entry.path());
        // A panel's controller may hide it as its screen starts; its labels convert when it
        // is shown: show everything again until every label has started.
        for (int round = 0; round < 3; ++round) {
            ForEachView(game->world().screen()->root(), [](View& v) { v.setActive(true); });
            game->frame();
            game->frame();
        }
        std::set<std::string> found;
        ForEachView(game->world().screen()->root(), [&](View& v) {
            if (v.kind() != ViewKind::Text) return;
            const bool legacy = v.font() == hindi::LegacyFace;
            if (kStayUnicode.count(v.name())) {
                exemptionsSeen.insert(v.name());
                EXPECT_FALSE(legacy) << name << ": the label " << v.name()
                                     << " is listed to stay Unicode but is converted";
                return;
            }
            if (fixed.count(v.name())) found.insert(v.name());
            if (fixed.count(v.name()) || HasDevanagari(v.text())) {
                EXPECT_TRUE(legacy)
                    << name << ": the fixed Hindi label " << v.name() << " (\"" << v.text()
                    << "\") is not drawn in the legacy face: give it "
                       "\"behaviours\": [ { \"type\": \"hindiGlyph\" } ], or list it "
                       "in kStayUnicode with the reason";
            }
        });
        for (const auto& label : fixed)
            EXPECT_TRUE(found.count(label) || kStayUnicode.count(label))
                << name << ": the language set names " << label << ", which is no text view";
    }
    for (const auto& [label, why] : kStayUnicode)
        EXPECT_TRUE(exemptionsSeen.count(label))
            << "kStayUnicode lists " << label << " (" << why << "), which no screen has";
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
