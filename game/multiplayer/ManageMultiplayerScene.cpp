#include "game/multiplayer/ManageMultiplayerScene.hpp"

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/model/MatchRecord.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/net/ServerController.hpp"
#include "game/shell/ShellTargets.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(ManageMultiplayerScene);

namespace {
constexpr double kMatchingSeconds = 4.0;
}

ManageMultiplayerScene::ManageMultiplayerScene(World& world, View* host,
                                               const nlohmann::json& params)
    : Behaviour(world, host, params) {
    world.setInstance<ManageMultiplayerScene>(this);
    world.setInstance<MatchmakingScreen>(this);
}

ManageMultiplayerScene::~ManageMultiplayerScene() {
    world().clearInstance<MatchmakingScreen>(this);
}

ManageMultiplayerScene* ManageMultiplayerScene::inst(World& world) {
    return world.instance<ManageMultiplayerScene>();
}

void ManageMultiplayerScene::bind() {
    Screen& s = screen();
    Map = &s.view("Map");
    Matching_Player = &s.view("Matching_Player");
    Counter = &s.view("Counter");
    Play_Pnl = &s.view("Play_Pnl");
    searchText_ = &s.text("Search_Message_txt");
    inviteText_ = &s.text("Search_Invite_txt");
    s.button("Search_Back_btn").onClick.add([this] { Back(); });
}

void ManageMultiplayerScene::start() {
    auto& state = world().shared<MatchLinkState>();
    auto* link = ServerController::inst(world());
    Map->setActive(true);
    open_ = true;
    if (!state.invitedRoom.empty()) {
        // An accepted invitation: its room comes without a search.
        invitedRoom_ = state.invitedRoom;
        searchText_->setActive(false);
        inviteText_->setActive(true);
        if (link && link->multiPlayer.listData.roomname == state.invitedRoom) {
            state.invitedRoom.clear();
            WaitForPlayerConnect();
        }
        return;
    }
    inviteText_->setActive(false);
    if (link) link->OnConnectMultiPlayer();
}

void ManageMultiplayerScene::update() {
    if (world().backReleased() && Map->activeInHierarchy()) Back();
}

void ManageMultiplayerScene::WaitForPlayerConnect() {
    if (matched_ && !Map->activeInHierarchy()) {
        world().log().write("ManageMultiplayerScene: a second match answer during the match; kept");
        return;
    }
    matched_ = true;
    world().shared<MatchLinkState>().invitedRoom.clear();
    stopAllTasks();
    startCoroutine(ShowOpponent());
}

Co ManageMultiplayerScene::ShowOpponent() {
    Map->setActive(false);
    Matching_Player->setActive(true);
    if (auto* audio = world().instance<AudioService>()) audio->S_Play("swipe");
    co_await Wait{kMatchingSeconds};
    Matching_Player->setActive(false);
    Counter->setActive(true);
}

void ManageMultiplayerScene::Back() {
    Leave();
    world().loadScreen("MainManu");
}

void ManageMultiplayerScene::Leave() {
    if (!open_) return;
    open_ = false;
    world().shared<MatchLinkState>().invitedRoom.clear();
    if (auto* link = ServerController::inst(world())) {
        const std::string room = matched_ ? link->multiPlayer.listData.roomname : invitedRoom_;
        link->OnLeaveMatch(room);
    }
}

void ManageMultiplayerScene::onDestroy() {
    Leave();
}

}  // namespace kw
