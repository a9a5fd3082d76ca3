#include "game/accounts/RingItem.hpp"

#include "game/accounts/GetImageFromUrl.hpp"
#include "game/accounts/RingCreation.hpp"
#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/World.hpp"
#include "game/model/PlayerRecord.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(RingItem);

namespace {
View& within(View& entry, const char* name, ViewKind kind, const std::string& screen) {
    View* v = entry.find(name);
    if (!v || v->kind() != kind) throw MissingView(screen, name, "needed by RingItem");
    return *v;
}
}  // namespace

RingItem::RingItem(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {}

void RingItem::bind() {
    image_ = &within(*host(), "RingItem_img", ViewKind::Image, screen().name());
    button_ = &within(*host(), "RingItem_btn", ViewKind::Button, screen().name());
    for (const auto& b : screen().behaviours())
        if (b->host() == image_)
            if (auto* p = dynamic_cast<GetImageFromUrl*>(b.get())) picture_ = p;
}

void RingItem::start() {
    button_->onClick.add([this] { ButtonClicked(); });
}

void RingItem::ButtonClicked() {
    auto* panel = RingCreation::inst(world());
    if (!panel) return;
    if (panel->ProfileRing) panel->ProfileRing->setImage(panel->Placeholder(index));
    auto& record = SpaceScreenStatics::Record(world());
    record.RingLoginUrl = picUrl;
    panel->link = picUrl;
    record.RingIndex = index;
}

}  // namespace kw
