#include "game/multiplayer/InvitationPopup.hpp"

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/multiplayer/MatchViews.hpp"
#include "game/net/ServerController.hpp"
#include "game/shell/ShellTargets.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(InvitationPopup);

InvitationPopup::InvitationPopup(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {
    world.setInstance<InvitationPopup>(this);
    world.setInstance<MatchInvitations>(this);
}

InvitationPopup::~InvitationPopup() {
    world().clearInstance<MatchInvitations>(this);
}

InvitationPopup* InvitationPopup::inst(World& world) {
    return world.instance<InvitationPopup>();
}

void InvitationPopup::bind() {
    Screen& s = screen();
    popup_ = host();
    message_ = &s.text("Invite_Message_txt");
    picture_ = &s.image("Invite_Pic");
    noticePanel_ = &s.view("Invite_Notice_Panel");
    noticeText_ = &s.text("Invite_Notice_txt");
    s.button("Invite_Accept_btn").onClick.add([this] { Accept(); });
    s.button("Invite_Decline_btn").onClick.add([this] { Decline(); });
    s.button("Invite_Notice_Close_btn").onClick.add([this] { noticePanel_->setActive(false); });
}

void InvitationPopup::Invited(const Invitation& incoming) {
    if (popup_->activeInHierarchy() && incoming.roomname != invitation.roomname) {
        // One invitation at a time: the later one is declined.
        auto& record = SpaceScreenStatics::Record(world());
        record.InviteFrdUid = incoming.userid;
        record.RoomName = incoming.roomname;
        if (auto* link = ServerController::inst(world()))
            link->OnClickRoomConnectRequest("decline");
        return;
    }
    invitation = incoming;
    match::Write(
        world(), *message_,
        match::SayDesign(world(), params().value("Invites", nlohmann::json()), incoming.name));
    match::ShowPicture(*this, *picture_, incoming.profilepic);
    popup_->setActive(true);
    if (auto* audio = world().instance<AudioService>()) audio->S_Play("swipe");
}

void InvitationPopup::answer(const std::string& type) {
    if (invitation.roomname.empty()) return;
    auto& record = SpaceScreenStatics::Record(world());
    record.InviteFrdUid = invitation.userid;
    record.RoomName = invitation.roomname;
    if (auto* link = ServerController::inst(world())) link->OnClickRoomConnectRequest(type);
    invitation = Invitation{};
    popup_->setActive(false);
}

void InvitationPopup::Accept() {
    answer("accept");
}

void InvitationPopup::Decline() {
    answer("decline");
}

void InvitationPopup::notice(const char* key, const std::string& name) {
    match::Write(world(), *noticeText_,
                 match::SayDesign(world(), params().value(key, nlohmann::json()), name));
    noticePanel_->setActive(true);
}

void InvitationPopup::InvitationSent(const Invitation& receipt) {
    if (!receipt.status) {
        notice("Refused", "");
        return;
    }
    invitedName_ = receipt.friendname;
    notice("Sent", receipt.friendname);
}

void InvitationPopup::InvitationDeclined(const RoomAnswer& answer) {
    const std::string name = answer.name.empty() ? invitedName_ : answer.name;
    if (answer.reason == "expired")
        notice("Expired", name);
    else if (answer.reason == "busy")
        notice("Busy", name);
    else if (answer.reason == "declined")
        notice("Declined", name);
    else
        notice("Gone", name);
}

}  // namespace kw
