#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/engine/Behaviour.hpp"
#include "game/model/MatchRecord.hpp"
#include "game/model/UserRings.hpp"

namespace kw {

// One row of the friend list (the root of the template "FriendRow"): the friend's name,
// picture, ring and online state, and the invite control, which sends the invitation
// ("reqPlayInvitation") to a friend who is online.
//
// Design parameters: "userRings" (the ring table), "Online", "Offline" (the state texts)
// and "InviteLabel" (the invite control's label), each {"english", "hindi"}.
class FriendListItem : public Behaviour {
  public:
    FriendListItem(World& world, View* host, const nlohmann::json& params);

    View* UName = nullptr;
    std::string UserId;
    View* profile = nullptr;
    View* Ring = nullptr;
    View* Online = nullptr;
    View* Invite = nullptr;
    std::vector<UserRings> userRings;

    void Set(const FriendList& record);
    void InviteFriend();

    void bind() override;
};

}  // namespace kw
