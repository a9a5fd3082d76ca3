#include "game/multiplayer/FriendListItem.hpp"

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/multiplayer/MatchViews.hpp"
#include "game/net/ServerController.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(FriendListItem);

namespace {

View& Part(Screen& screen, View* row, const char* name) {
    View* found = row ? row->find(name) : nullptr;
    if (!found) throw MissingView(screen.name(), name, "not in the friend row");
    return *found;
}

}  // namespace

FriendListItem::FriendListItem(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {}

void FriendListItem::bind() {
    Screen& s = screen();
    UName = &Part(s, host(), "FriendRow_Name");
    profile = &Part(s, host(), "FriendRow_Pic");
    Ring = &Part(s, host(), "FriendRow_Ring");
    Online = &Part(s, host(), "FriendRow_Online");
    Invite = &Part(s, host(), "FriendRow_Invite_btn");
    Invite->onClick.add([this] { InviteFriend(); });
    // The control's label in the shown language, from the moment the row is made.
    if (View* label = Invite->find("FriendRow_Invite_txt"))
        match::Write(world(), *label,
                     match::SayDesign(world(), params().value("InviteLabel", nlohmann::json())));
    userRings = RingTableFromDesign(params().value("userRings", nlohmann::json::array()));
}

void FriendListItem::Set(const FriendList& record) {
    UserId = record.userid;
    UName->setText(record.name);
    match::ShowPicture(*this, *profile, record.profilepic);
    match::ShowRing(userRings, *Ring, record.ringpic);
    match::Write(world(), *Online,
                 match::SayDesign(world(), params().value(record.onOff ? "Online" : "Offline",
                                                          nlohmann::json())));
    Online->setColor(record.onOff ? "#2FBF71FF" : "#C9C3F0FF");
    Invite->setInteractable(record.onOff);
}

void FriendListItem::InviteFriend() {
    if (UserId.empty()) return;
    if (auto* link = ServerController::inst(world())) link->OnClickClickInviteFrdRequest(UserId);
    Invite->setInteractable(false);  // one invitation per tap; the answer tells the rest
}

}  // namespace kw
