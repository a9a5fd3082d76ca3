#pragma once
#include <memory>
#include <string>

#include "game/engine/Behaviour.hpp"
#include "game/engine/Listeners.hpp"
#include "game/engine/World.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/net/AnswerTargets.hpp"
#include "game/platform/Image.hpp"

namespace kw {

class World;

// The start screen's controller: the loading bar, the keyword fetch, switching on the
// server link, the update notice and the dispatch on the stored login. It also owns the
// two picture downloads that end a login. One instance lives for the whole run
// (`world.instance<SpaceScreen>()`); a second copy removes itself. The player record
// is its class-wide state, SpaceScreenStatics (game/model/PlayerRecord.hpp).
//
// Design parameters: "avatars" (asset path of the default guest avatar).
class SpaceScreen : public Behaviour, public LoginPictures {
  public:
    SpaceScreen(World& world, View* host, const nlohmann::json& params);
    ~SpaceScreen() override;

    static SpaceScreen* Inst(World& world);

    // Scene references (looked up when the screen loads; the start screen has them all).
    // SocketIO: the server link's client object, inactive until the keyword fetch ended.
    View* SocketIO = nullptr;
    View* Update_Panel = nullptr;
    View* UpdateTopic_txt = nullptr;
    View* txtVersion = nullptr;
    View* Loding_slider = nullptr;
    // The "Play offline" button of the start-up's error pop-up (no network, maintenance);
    // optional.
    View* PlayOffline_btn = nullptr;
    platform::Image avatars;  // the default avatar of guest players

    // The start-up sequence.
    void GetGameData();
    void GetAllData();
    void SliderValuechange();
    void GetData();
    void Login();
    void UpdateBtn();
    // The error pop-up's "Play offline": the game goes on offline, on the main menu.
    void PlayOffline();

    // The picture downloads that end a login (started by the server link's answers).
    void GetLoginSprite(const std::string& url) override;
    void GetSprite(const std::string& url) override;
    const platform::Image& GuestAvatar() const override { return avatars; }

    void bind() override;
    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    void onKeywordsFetched(bool fetched);
    void onScreenLoaded();
    bool onStartScreen() const { return !startRoot_.expired(); }
    void showMaintenance();
    void showError(const char* title, const char* message);

    // The start screen's root view: expired once the start screen is gone.
    std::weak_ptr<View> startRoot_;
    Listeners<Screen&>::Id screenListener_ = 0;
    bool duplicate_ = false;
};

}  // namespace kw
