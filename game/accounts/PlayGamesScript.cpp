#include "game/accounts/PlayGamesScript.hpp"

#include "game/accounts/LoginScreens.hpp"
#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/World.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/model/SettingsKeys.hpp"
#include "game/net/ServerController.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(PlayGamesScript);

PlayGamesScript::PlayGamesScript(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {}

PlayGamesScript::~PlayGamesScript() {
    world().clearInstance<GamePlatformLogin>(this);
}

PlayGamesScript* PlayGamesScript::Inst(World& world) {
    return world.instance<PlayGamesScript>();
}

void PlayGamesScript::awake() {
    if (!keepOnlyInstance(this)) {
        duplicate_ = true;
        return;
    }
    // A stand-in registered before the start screen (tests) keeps its place.
    if (!world().instance<GamePlatformLogin>()) world().setInstance<GamePlatformLogin>(this);
}

void PlayGamesScript::start() {
    if (duplicate_) return;
    if (auto* platform = world().platform().gamePlatform) platform->configureAndActivate();
}

std::optional<std::string> PlayGamesScript::Token(platform::GamePlatform& platform) {
    std::string token = platform.identityToken();
    if (token.empty()) return std::nullopt;
    world().log().addSecret(token);
    return token;
}

void PlayGamesScript::LogLocalUser() {
    auto& p = *world().platform().gamePlatform;
    world().log().write("Local user's email is " + p.email());
    world().log().write("Local user's Name is " + p.userName());
    world().log().write("Local user's ID is " + p.userId());
    world().log().write("Local user's Image is " + p.avatarUrl());
}

void PlayGamesScript::Failed() {
    world().log().write("Login Fail");
    login::ShowLoginFailed(world());
    login::HideLoading(world());
}

void PlayGamesScript::Login() {
    auto* platform = world().platform().gamePlatform;
    if (!platform) return;
    platform->authenticate(whileAlive([this, platform](bool success) {
        if (!success) {
            Failed();
            return;
        }
        login::SetStatus(world(), loginstatus::Google);
        LogLocalUser();
        if (!platform->isAuthenticated()) {
            Login();
            return;
        }
        // The silent login names the account by the stored id, the server's.
        if (auto* server = ServerController::inst(world()))
            server->OnLoginRequest(SpaceScreenStatics::UserID(world()),
                                   SpaceScreenStatics::Record(world()).FirebaseToken,
                                   Token(*platform));
    }));
}

void PlayGamesScript::SignIn(bool haveReferCode) {
    HaveReferCode = haveReferCode;
    auto* platform = world().platform().gamePlatform;
    if (!platform) return;
    platform->authenticate(whileAlive([this, platform](bool success) {
        if (!success) {
            Failed();
            return;
        }
        login::SetStatus(world(), loginstatus::Google);
        LogLocalUser();
        auto& record = SpaceScreenStatics::Record(world());
        record.UserName = platform->userName();
        if (auto* server = ServerController::inst(world()))
            server->OnRegisterRequest(platform->userId(), record.UserName, platform->avatarUrl(),
                                      "google", record.FirebaseToken, 0, 0,
                                      login::ReferralCode(world(), HaveReferCode),
                                      Token(*platform));
    }));
}

void PlayGamesScript::TransferGoogleSignIn() {
    auto* platform = world().platform().gamePlatform;
    if (!platform) return;
    platform->authenticate(whileAlive([this, platform](bool success) {
        if (!success) {
            // A failed transfer leaves the player where they were.
            world().log().write("Login Fail");
            login::HideLoading(world());
            return;
        }
        login::SetStatus(world(), loginstatus::Google);
        auto& record = SpaceScreenStatics::Record(world());
        record.User_Pic_Url = platform->avatarUrl();
        record.UserName = platform->userName();
        if (auto* server = ServerController::inst(world()))
            server->OnUserSwichToSocialRequest(
                SpaceScreenStatics::UserID(world()), platform->userId(), record.UserName, "google",
                platform->avatarUrl(), record.RingLoginUrl, record.FirebaseToken, Token(*platform));
    }));
}

bool PlayGamesScript::IsInitialized() {
    auto* platform = world().platform().gamePlatform;
    return platform && platform->isAuthenticated();
}

void PlayGamesScript::ShowAchievementsUI() {
    if (IsInitialized()) world().platform().gamePlatform->showAchievements();
}

void PlayGamesScript::ShowLeaderboardsUI() {
    if (IsInitialized()) world().platform().gamePlatform->showLeaderboards();
}

}  // namespace kw
