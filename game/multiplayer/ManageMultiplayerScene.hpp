#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "game/engine/Behaviour.hpp"
#include "game/net/AnswerTargets.hpp"

namespace kw {

// The "Multiplayer" screen before the first question: asks the server for an opponent
// when the screen starts and shows the searching view `Map` until the match answer comes;
// then the matching panel for 4 s and the countdown, which hands over to the match
// (Multi_QuetionQuiz). The client sets no time limit of its own: the server pairs the
// player or gives a bot. Opened for an accepted invitation, it sends no search and waits
// for the invitation's room instead.
//
// Leaving: the back control of the searching view (and the device's back key there) goes
// to the main menu; a screen left while a search or a match is open tells the server
// ("reqLeaveMatch"), so that no opponent waits for a player who has gone.
class ManageMultiplayerScene : public Behaviour, public MatchmakingScreen {
  public:
    ManageMultiplayerScene(World& world, View* host, const nlohmann::json& params);
    ~ManageMultiplayerScene() override;

    static ManageMultiplayerScene* inst(World& world);

    View* Map = nullptr;
    View* Matching_Player = nullptr;
    View* Counter = nullptr;
    View* Play_Pnl = nullptr;

    void WaitForPlayerConnect() override;
    // The back control: leaves the search and goes to the main menu.
    void Back();
    // Whether the server has a search or a match of this screen open (the player has not
    // left and no result has come).
    bool Open() const { return open_; }
    // The match ended (a result or the opponent gone): nothing is left to leave.
    void Closed() { open_ = false; }

    void bind() override;
    void start() override;
    void update() override;
    void onDestroy() override;

  private:
    Co ShowOpponent();
    void Leave();

    View* searchText_ = nullptr;
    View* inviteText_ = nullptr;
    std::string invitedRoom_;  // the accepted invitation's room, until its match answer
    bool open_ = false;
    bool matched_ = false;
};

}  // namespace kw
