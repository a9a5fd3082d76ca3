#include "game/hindi/ChangeLanguage.hpp"

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/model/Language.hpp"
#include "game/shell/HindiLabel.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(ChangeLanguage);

namespace {

std::vector<std::string> strings(const nlohmann::json& params, const char* field,
                                 const std::string& screen) {
    std::vector<std::string> out;
    auto it = params.find(field);
    if (it == params.end()) return out;
    if (!it->is_array())
        throw MissingView(screen, field, "ChangeLanguage: the field must be a list of texts");
    for (const auto& entry : *it) {
        if (!entry.is_string())
            throw MissingView(screen, field, "ChangeLanguage: the field must be a list of texts");
        out.push_back(entry.get<std::string>());
    }
    return out;
}

void sameLength(std::size_t a, std::size_t b, const char* fields, const std::string& screen) {
    if (a != b)
        throw MissingView(screen, fields, "ChangeLanguage: the lists must have equal length");
}

}  // namespace

ChangeLanguage::ChangeLanguage(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {}

void ChangeLanguage::bind() {
    const Screen& s = screen();
    const auto pictures = [&](const char* field) {
        std::vector<platform::Image> out;
        for (const auto& path : strings(params(), field, s.name()))
            out.push_back({"asset:" + path});
        return out;
    };
    // A view below the behaviour's own comes first: a ChangeLanguage on a template's
    // entry fills that entry's views.
    const auto lookUp = [&](const std::string& name, ViewKind kind) -> View& {
        if (View* below = host() ? host()->find(name) : nullptr; below && below->kind() == kind)
            return *below;
        return kind == ViewKind::Image ? s.image(name) : s.text(name);
    };
    UiImage.clear();
    for (const auto& name : strings(params(), "UiImage", s.name()))
        UiImage.push_back(&lookUp(name, ViewKind::Image));
    EngUI = pictures("EngUI");
    HindiUI = pictures("HindiUI");
    UiText.clear();
    for (const auto& name : strings(params(), "UiText", s.name()))
        UiText.push_back(&lookUp(name, ViewKind::Text));
    EngTxt = strings(params(), "EngTxt", s.name());
    HindTxt = strings(params(), "HindTxt", s.name());
    sameLength(UiImage.size(), EngUI.size(), "UiImage/EngUI", s.name());
    sameLength(UiImage.size(), HindiUI.size(), "UiImage/HindiUI", s.name());
    sameLength(UiText.size(), EngTxt.size(), "UiText/EngTxt", s.name());
    sameLength(UiText.size(), HindTxt.size(), "UiText/HindTxt", s.name());
}

void ChangeLanguage::onEnable() {
    ChangeUIImage();
}

void ChangeLanguage::ChangeUIImage() {
    const bool hindi = language::IsHindi(world());
    for (std::size_t i = 0; i < UiImage.size(); ++i)
        UiImage[i]->setImage(hindi ? HindiUI[i] : EngUI[i]);
    for (std::size_t i = 0; i < UiText.size(); ++i) {
        if (hindi)
            hindi::SetLabel(*UiText[i], HindTxt[i]);
        else
            UiText[i]->setText(EngTxt[i]);
    }
}

}  // namespace kw
