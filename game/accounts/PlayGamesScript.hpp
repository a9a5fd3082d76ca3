#pragma once
#include <memory>
#include <optional>
#include <string>

#include "game/engine/Behaviour.hpp"
#include "game/platform/GamePlatform.hpp"
#include "game/shell/ShellTargets.hpp"

namespace kw {

// The game-platform login: the silent sign-in at start, the login screen's sign-in
// (registration), the move of a guest account, and the platform's own views. One
// instance lives for the whole run (on the start screen; a second copy removes
// itself), registered as the shell's GamePlatformLogin.
class PlayGamesScript : public Behaviour, public GamePlatformLogin {
  public:
    PlayGamesScript(World& world, View* host, const nlohmann::json& params);
    ~PlayGamesScript() override;

    static PlayGamesScript* Inst(World& world);

    bool HaveReferCode = false;

    // GamePlatformLogin.
    void Login() override;
    void SignIn(bool haveReferCode) override;
    void TransferGoogleSignIn() override;

    bool IsInitialized();
    void ShowAchievementsUI();
    void ShowLeaderboardsUI();

    void awake() override;
    void start() override;

  private:
    void LogLocalUser();
    // The platform's identity token for the server (a log secret from here on), if any.
    std::optional<std::string> Token(platform::GamePlatform& platform);
    void Failed();

    bool duplicate_ = false;
};

}  // namespace kw
