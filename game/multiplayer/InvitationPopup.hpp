#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "game/engine/Behaviour.hpp"
#include "game/model/MatchRecord.hpp"
#include "game/net/AnswerTargets.hpp"

namespace kw {

// The invitation pop-ups of the main menu. An incoming invitation shows who invites
// (picture and name) with Accept and Decline: both set the player record's InviteFrdUid
// and RoomName and answer with "reqRoomConnect"; an accepted one opens the match once the
// server confirms the room. The inviter sees a notice that the invitation went out, and
// then that the friend declined, did not answer in time or was busy; an accepted
// invitation opens the match. An invitation that arrives while another is shown is
// declined.
//
// Design parameters: the texts "Invites", "Sent", "Refused", "Declined", "Expired",
// "Busy", "Gone" ({"english", "hindi"}, "{0}" the friend's name).
class InvitationPopup : public Behaviour, public MatchInvitations {
  public:
    InvitationPopup(World& world, View* host, const nlohmann::json& params);
    ~InvitationPopup() override;

    static InvitationPopup* inst(World& world);

    Invitation invitation;  // the invitation shown

    void Invited(const Invitation& incoming) override;
    void InvitationSent(const Invitation& receipt) override;
    void InvitationDeclined(const RoomAnswer& answer) override;

    void Accept();
    void Decline();

    void bind() override;

  private:
    void answer(const std::string& type);
    void notice(const char* key, const std::string& name);

    View* popup_ = nullptr;  // the incoming invitation (this behaviour's view)
    View* message_ = nullptr;
    View* picture_ = nullptr;
    View* noticePanel_ = nullptr;
    View* noticeText_ = nullptr;
    std::string invitedName_;  // the friend the player invited last
};

}  // namespace kw
