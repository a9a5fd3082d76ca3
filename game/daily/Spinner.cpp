#include "game/daily/Spinner.hpp"

#include <algorithm>

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(Spinner);

Spinner::Spinner(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params), packHeight_(params.value("PackHeight", 100.0f)) {
    if (auto it = params.find("posibleIndexs"); it != params.end() && it->is_array())
        for (const auto& v : *it)
            if (v.is_number_integer()) posibleIndexs.push_back(v.get<int>());
}

void Spinner::bind() {
    Pockges = &screen().view("Pockges");
    Pack_List.clear();
    for (const auto& pack : Pockges->children()) Pack_List.push_back(pack.get());
    host()->onClipEvent.add([this](const std::string& event) {
        if (event == "RepostionPack")
            RepostionPack();
        else if (event == "WinPackge")
            WinPackge();
        else if (event.empty() && !stopping_ && host()->playingClip().empty())
            host()->play("Spinner");  // the rolling clip runs until the reel stops
    });
}

void Spinner::onEnable() {
    _PackCounter1 = 0;
    stopping_ = false;
    order_ = Pack_List;
    layOut();
    _SelectedPack =
        posibleIndexs.empty()
            ? 0
            : posibleIndexs[world().random().range(0, static_cast<int>(posibleIndexs.size()))];
    host()->play("Spinner");
}

int Spinner::indexOf(const View* pack) const {
    const auto it = std::find(Pack_List.begin(), Pack_List.end(), pack);
    return it == Pack_List.end() ? -1 : static_cast<int>(it - Pack_List.begin());
}

void Spinner::layOut() {
    for (std::size_t i = 0; i < order_.size(); ++i)
        order_[i]->setPosition(0, static_cast<float>(i) * packHeight_);
}

int Spinner::PackShown() const {
    for (const View* pack : Pack_List)
        if (pack->posY() == 0) return indexOf(pack);
    return -1;
}

void Spinner::RepostionPack() {
    if (stopping_ || order_.empty()) return;
    // The first pack goes to the end; the views keep their places in the tree, their
    // positions say the order.
    std::rotate(order_.begin(), order_.begin() + 1, order_.end());
    layOut();
    ++_PackCounter1;
    if (_PackCounter1 > kLeastPasses && PackShown() == _SelectedPack) {
        stopping_ = true;
        host()->play("Spinner_Stop");
    }
}

void Spinner::WinPackge() {
    world().log().write("Spinner: the reel shows pack " + std::to_string(PackShown()));
}

}  // namespace kw
