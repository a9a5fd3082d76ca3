#include "game/accounts/UserLogin.hpp"

#include "game/accounts/LoginScreens.hpp"
#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/World.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/model/SettingsKeys.hpp"
#include "game/net/ServerController.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(UserLogin);

UserLogin::UserLogin(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {
    world.setInstance<DevelopmentLogin>(this);
}

UserLogin::~UserLogin() {
    world().clearInstance<DevelopmentLogin>(this);
}

void UserLogin::TestLogin() {
    login::SetStatus(world(), loginstatus::Google);
    SpaceScreenStatics::Record(world()).UserName = kTestId;
    const auto& config = world().config();
    if (auto* server = ServerController::inst(world()))
        server->OnRegisterRequest(kTestId, kTestId, config.testPictureUrl, "google",
                                  config.testPushToken, kTestCoins, kTestDiamonds, "");
}

}  // namespace kw
