#include "game/accounts/RingCreation.hpp"

#include "game/accounts/GetImageFromUrl.hpp"
#include "game/accounts/LoginScreens.hpp"
#include "game/accounts/RingItem.hpp"
#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/World.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/model/SettingsKeys.hpp"
#include "game/net/ServerController.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(RingCreation);

namespace {
constexpr const char* kMainMenu = "MainManu";
}

RingCreation::RingCreation(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {
    world.setInstance<RingCreation>(this);
    world.setInstance<RingChoice>(this);
}

RingCreation::~RingCreation() {
    world().clearInstance<RingChoice>(this);
}

RingCreation* RingCreation::inst(World& world) {
    return world.instance<RingCreation>();
}

void RingCreation::bind() {
    Screen& s = screen();
    RingPanel = &s.view("RingPanel");
    Profile = &s.image("Profile");
    content = &s.view("content");
    ProfileRing = &s.image("ProfileRing");
    scrollbar = &s.slider("scrollbar");
    ErorrTxt = &s.view("ErorrTxt");
    if (!s.hasTemplate(kItemTemplate)) throw MissingView(s.name(), kItemTemplate, "no template");
    s.button("RingSelect_btn").onClick.add([this] { OnSelectRing(); });

    RingList.clear();
    const nlohmann::json* list = nullptr;
    if (auto it = params().find("RingList"); it != params().end())
        list = &*it;
    else if (host() && host()->data().contains("RingList"))
        list = &host()->data()["RingList"];
    if (list && list->is_array())
        for (const auto& path : *list)
            RingList.push_back(path.is_string()
                                   ? platform::Image{"asset:" + path.get<std::string>()}
                                   : platform::Image{});
}

platform::Image RingCreation::Placeholder(int index) const {
    if (index < 0 || index >= static_cast<int>(RingList.size())) return {};
    return RingList[static_cast<std::size_t>(index)];
}

void RingCreation::OnCreateRing() {
    auto& record = SpaceScreenStatics::Record(world());
    Profile->setImage(record.UserPic.value_or(platform::Image{}));
    RingPanel->setActive(true);
    login::ShowLoading(world());

    const std::vector<Ring> rings = record.ringlist.value_or(std::vector<Ring>{});
    record.RingArray = std::vector<platform::Image>(rings.size());
    for (std::size_t i = 0; i < rings.size(); ++i) {
        View& entry = screen().instantiate(kItemTemplate, *content);
        for (const auto& b : screen().behaviours()) {
            auto* item = b->host() == &entry ? dynamic_cast<RingItem*>(b.get()) : nullptr;
            if (!item) continue;
            item->picUrl = rings[i].pic;
            item->index = static_cast<int>(i);
            if (item->picture()) item->picture()->Url = rings[i].pic;
            if (item->image()) item->image()->setImage(Placeholder(static_cast<int>(i)));
        }
    }
    // Also with no ring offered: the panel is not left under the loading panel.
    login::HideLoading(world());
    scrollbar->setValue(1);
}

void RingCreation::OnSelectRing() {
    if (link.empty()) {
        ErorrTxt->setActive(true);
        return;
    }
    ErorrTxt->setActive(false);
    if (auto* server = ServerController::inst(world())) {
        if (login::Status(world()) == loginstatus::Guest)
            server->OnGuestRingSelectRequest(link);
        else
            server->OnRingSelectRequest(link);
    }
    world().loadScreen(kMainMenu);
}

}  // namespace kw
