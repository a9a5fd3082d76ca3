#include "game/ads/MoreGameBannerItem.hpp"

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/shell/ShellTargets.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(MoreGameBannerItem);

MoreGameBannerItem::MoreGameBannerItem(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {}

MoreGameBannerItem* MoreGameBannerItem::On(View& view) {
    return view.screen() ? view.screen()->behaviourOn<MoreGameBannerItem>(view) : nullptr;
}

void MoreGameBannerItem::bind() {
    const auto look = [&](const char* key, ViewKind kind) -> View* {
        const std::string name = params().value(key, "");
        if (name.empty()) return nullptr;
        View* v = host()->find(name);
        if (!v || v->kind() != kind)
            throw MissingView(screen().name(), name, "needed by MoreGameBannerItem");
        return v;
    };
    BannerImg = look("BannerImg", ViewKind::Image);
    if (!BannerImg) throw MissingView(screen().name(), "BannerImg", "MoreGameBannerItem's picture");
    button = look("button", ViewKind::Button);
    if (!button) button = host();
    label = look("label", ViewKind::Text);
    button->onClick.add([this] {
        if (onTap) onTap();
    });
}

void MoreGameBannerItem::SetPicture(const std::string& url) {
    if (auto* picture = screen().behaviourOn<PictureView>(*BannerImg))
        picture->SetUrl(url);
    else
        world().log().write("MoreGameBannerItem: " + BannerImg->name() + " has no picture view");
}

}  // namespace kw
