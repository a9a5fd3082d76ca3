#include "game/menu/Credits.hpp"

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(Credits);

Credits::Credits(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {}

void Credits::bind() {
    Screen& s = screen();
    Credits_List = &s.view("Credits_List");
    Notice_Panel = &s.view("Notice_Panel");
    Notice_Title_txt = &s.text("Notice_Title_txt");
    Notice_txt = &s.text("Notice_txt");
    if (!s.hasTemplate("Credit_Item"))
        throw MissingView(s.name(), "Credit_Item", "no such template");
}

void Credits::start() {
    const auto text = world().platform().assets->readText(kCreditsPath);
    const auto json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    const auto list = json.is_object() ? json.find("credits") : json.end();
    if (!json.is_object() || list == json.end() || !list->is_array()) {
        world().log().write(std::string("The credits ") + kCreditsPath + " cannot be read");
        return;
    }
    const auto field = [](const nlohmann::json& j, const char* key) {
        const auto it = j.find(key);
        return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    entries.clear();
    for (const auto& c : *list) {
        if (!c.is_object()) continue;
        entries.push_back({field(c, "name"), field(c, "version"), field(c, "license"),
                           field(c, "url"), field(c, "attribution"), field(c, "usedFor"),
                           field(c, "notice")});
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        View& item = screen().instantiate("Credit_Item", *Credits_List);
        if (View* name = item.find("Credit_Name_txt"))
            name->setText(e.version.empty() ? e.name : e.name + " " + e.version);
        if (View* license = item.find("Credit_License_txt")) license->setText(e.license);
        if (View* use = item.find("Credit_Use_txt")) use->setText(e.usedFor);
        item.onClick.add([this, i] { ShowNotice(i); });
    }
}

void Credits::ShowNotice(std::size_t index) {
    if (index >= entries.size()) return;
    const Entry& e = entries[index];
    Notice_Title_txt->setText(e.name + (e.license.empty() ? "" : " (" + e.license + ")"));
    std::string body = e.attribution;
    if (!e.url.empty()) body += (body.empty() ? "" : "\n") + e.url;
    if (!e.notice.empty()) body += "\n\n" + e.notice;
    Notice_txt->setText(body);
    Notice_Panel->setActive(true);
}

}  // namespace kw
