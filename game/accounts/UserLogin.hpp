#pragma once
#include "game/engine/Behaviour.hpp"
#include "game/shell/ShellTargets.hpp"

namespace kw {

// The development sign-in of the login screen, used by the game-platform button off
// Android: registers the fixed test identity "Test_1" with the test picture and push
// placeholder of the build settings. Registered as the shell's DevelopmentLogin while
// its screen is shown.
class UserLogin : public Behaviour, public DevelopmentLogin {
  public:
    static constexpr const char* kTestId = "Test_1";
    static constexpr int kTestCoins = 15000;
    static constexpr int kTestDiamonds = 500;

    UserLogin(World& world, View* host, const nlohmann::json& params);
    ~UserLogin() override;

    void TestLogin() override;
};

}  // namespace kw
