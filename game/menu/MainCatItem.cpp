#include "game/menu/MainCatItem.hpp"

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/net/ServerController.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(MainCatItem);

MainCatItem::MainCatItem(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {}

void MainCatItem::bind() {
    button_ = host()->find("MainCatItem_btn");
    if (!button_ || (button_->kind() != ViewKind::Button && button_->kind() != ViewKind::Toggle))
        throw MissingView(screen().name(), host()->name() + "/MainCatItem_btn");
}

void MainCatItem::start() {
    button_->onClick.add([this] { ButtonClicked(); });
}

void MainCatItem::ButtonClicked() {
    if (auto* server = ServerController::inst(world())) server->OnGetSubCategoryRequest(MaincatId);
}

}  // namespace kw
