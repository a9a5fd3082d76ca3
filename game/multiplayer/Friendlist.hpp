#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/engine/Behaviour.hpp"
#include "game/model/MatchRecord.hpp"
#include "game/net/AnswerTargets.hpp"

namespace kw {

// The friend list panel: opened by its button (which the screen shell also binds to
// GetFriendList, the request), it shows a loading line until the server's list comes,
// then one row per friend who plays (FriendListItem, from the template "FriendRow") or a
// line saying why there is none (a guest has no friends list).
//
// Design parameters: "open" (the button that opens it), "ListItem" (the row template,
// default "FriendRow"), "Base" (the rows' container, default "Friends_Base"), and the
// texts "Loading", "Guest", "NoFriends" ({"english", "hindi"}).
class Friendlist : public Behaviour, public FriendListPanel {
  public:
    Friendlist(World& world, View* host, const nlohmann::json& params);
    ~Friendlist() override;

    static Friendlist* inst(World& world);

    std::vector<FriendList> friendList;
    std::string ListItem = "FriendRow";
    View* Base = nullptr;

    void CreateFrdList(const ReqFriendlist& list) override;

    void bind() override;

  private:
    void clearRows();
    void say(const char* key);

    View* empty_ = nullptr;
};

}  // namespace kw
