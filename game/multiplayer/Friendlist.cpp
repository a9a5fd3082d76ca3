#include "game/multiplayer/Friendlist.hpp"

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/multiplayer/FriendListItem.hpp"
#include "game/multiplayer/MatchViews.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(Friendlist);

Friendlist::Friendlist(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {
    world.setInstance<Friendlist>(this);
    world.setInstance<FriendListPanel>(this);
}

Friendlist::~Friendlist() {
    world().clearInstance<FriendListPanel>(this);
}

Friendlist* Friendlist::inst(World& world) {
    return world.instance<Friendlist>();
}

void Friendlist::bind() {
    Screen& s = screen();
    ListItem = params().value("ListItem", ListItem);
    if (!s.hasTemplate(ListItem)) throw MissingView(s.name(), ListItem, "no such template");
    Base = &s.view(params().value("Base", std::string("Friends_Base")));
    empty_ = &s.text(params().value("Empty", std::string("Friends_Empty_txt")));
    if (auto open = params().find("open"); open != params().end() && open->is_string())
        s.button(open->get<std::string>()).onClick.add([this] {
            clearRows();
            say("Loading");
            host()->setActive(true);
        });
}

void Friendlist::say(const char* key) {
    empty_->setActive(true);
    match::Write(world(), *empty_,
                 match::SayDesign(world(), params().value(key, nlohmann::json())));
}

void Friendlist::clearRows() {
    for (const auto& row : Base->children()) screen().destroy(*row);
}

void Friendlist::CreateFrdList(const ReqFriendlist& list) {
    friendList = list.friendList;
    clearRows();
    host()->setActive(true);
    if (!list.status) {
        say("Guest");
        return;
    }
    if (friendList.empty()) {
        say("NoFriends");
        return;
    }
    empty_->setActive(false);
    for (const auto& record : friendList) {
        View& row = screen().instantiate(ListItem, *Base);
        for (const auto& b : screen().behaviours())
            if (b->host() == &row && !b->destroyed())
                if (auto* item = dynamic_cast<FriendListItem*>(b.get())) item->Set(record);
    }
}

}  // namespace kw
