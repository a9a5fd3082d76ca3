#include "game/accounts/FacebookSdkManager.hpp"

#include "game/accounts/LoginScreens.hpp"
#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/World.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/model/SettingsKeys.hpp"
#include "game/net/ServerController.hpp"
#include "game/shell/UiManager.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(FacebookSdkManager);

namespace {
constexpr double kLoginDelay = 0.5;
constexpr double kLogoutCheckDelay = 0.1;
constexpr const char* kNameQuery = "/me?fields=name";
constexpr const char* kPictureQuery = "me/picture?type=square&height=128&width=128";
constexpr const char* kFriendsQuery = "/me/friends";
}  // namespace

FacebookSdkManager::FacebookSdkManager(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {}

FacebookSdkManager::~FacebookSdkManager() {
    world().clearInstance<SocialLogin>(this);
}

FacebookSdkManager* FacebookSdkManager::Inst(World& world) {
    return world.instance<FacebookSdkManager>();
}

void FacebookSdkManager::awake() {
    if (!keepOnlyInstance(this)) {
        duplicate_ = true;
        return;
    }
    // A stand-in registered before the start screen (tests) keeps its place.
    if (!world().instance<SocialLogin>()) world().setInstance<SocialLogin>(this);
}

platform::SocialSdk* FacebookSdkManager::sdk() const {
    return world().platform().social;
}

// ---- Login ----

void FacebookSdkManager::Login(bool haveReferCode) {
    HaveReferCode = haveReferCode;
    Init();
    invoke(kLoginDelay, [this] { login(); });
}

void FacebookSdkManager::login() {
    if (!sdk()) return;
    if (!sdk()->isInitialized()) {
        // The SDK is still starting (the login follows it) or could not start.
        if (initPending_)
            loginWaiting_ = true;
        else
            login::ShowLoginFailed(world());
        return;
    }
    sdk()->logInWithReadPermissions({"public_profile", "email"},
                                    whileAlive([this] { AuthCallback(); }));
}

void FacebookSdkManager::AuthCallback() {
    if (!sdk()->isLoggedIn()) {
        world().log().write("User cancelled login");
        login::ShowLoginFailed(world());
        login::HideLoading(world());
        return;
    }
    const platform::AccessToken token = sdk()->currentAccessToken();
    world().log().addSecret(token.tokenString);
    world().log().write(token.userId);
    for (const auto& permission : token.permissions) world().log().write(permission);
    CheckFacebookLogin();
}

void FacebookSdkManager::Init() {
    login::ShowLoading(world());
    if (!sdk()) return;
    if (sdk()->isInitialized()) {
        sdk()->activateApp();
        CheckFacebookLogin();
        return;
    }
    initPending_ = true;
    sdk()->init(whileAlive([this] { InitCallback(); }),
                whileAlive([this](bool gameShown) { OnHideUnity(gameShown); }));
}

void FacebookSdkManager::InitCallback() {
    initPending_ = false;
    const bool waiting = loginWaiting_;
    loginWaiting_ = false;
    if (!sdk()->isInitialized()) {
        world().log().write("Failed to Initialize the Facebook SDK");
        // A login button pressed meanwhile cannot go on: the player is told so.
        if (waiting) login::ShowLoginFailed(world());
        return;
    }
    sdk()->activateApp();
    CheckFacebookLogin();
    if (waiting) login();
}

void FacebookSdkManager::OnHideUnity(bool) {
    // The game runs at normal speed again whether the SDK's interface went up or down.
    world().setTimeScale(1);
}

void FacebookSdkManager::CheckFacebookLogin() {
    if (!sdk()->isLoggedIn()) {
        // A stored social login whose session has gone: the player signs in again.
        if (login::Status(world()) == loginstatus::Facebook)
            login::LeaveStartForLogin(world(), "the social network reports no session");
        return;
    }
    RequestNameAndPicture();
    if (auto* ui = UiManager::inst(world()); ui && ui->Login_Panel)
        ui->Login_Panel->setActive(false);
}

void FacebookSdkManager::RequestNameAndPicture() {
    sdk()->graphGet(kNameQuery,
                    whileAlive([this](platform::GraphResult result) { DispName(result); }));
    sdk()->graphGet(kPictureQuery,
                    whileAlive([this](platform::GraphResult result) { GetPicture(result); }));
}

void FacebookSdkManager::DispName(const platform::GraphResult& result) {
    std::string name;
    if (result.error.empty()) {
        const auto answer = nlohmann::json::parse(result.rawText, nullptr, false);
        if (answer.is_object() && answer.contains("name") && answer["name"].is_string())
            name = answer["name"].get<std::string>();
    }
    if (name.empty()) {
        world().log().write("Facebook name not avalible");
        return;
    }
    SpaceScreenStatics::Record(world()).UserName = name;
    world().log().write("Name = " + name);
}

std::string FacebookSdkManager::PictureUrl(const platform::AccessToken& token) {
    world().log().addSecret(token.tokenString);
    return sdk()->graphBaseUrl() + token.userId + "/picture?access_token=" + token.tokenString;
}

void FacebookSdkManager::GetPicture(const platform::GraphResult& result) {
    if (!result.error.empty() || result.rawText.empty()) return;
    const platform::AccessToken token = sdk()->currentAccessToken();
    const std::string url = PictureUrl(token);
    auto& record = SpaceScreenStatics::Record(world());
    picurl = url;
    record.User_Pic_Url = url;
    auto* server = ServerController::inst(world());
    if (!server) return;

    const std::string status = login::Status(world());
    if (status == loginstatus::Fresh) {
        login::SetStatus(world(), loginstatus::Facebook);
        server->OnRegisterRequest(token.userId, record.UserName, url, "facebook",
                                  record.FirebaseToken, 0, 0,
                                  login::ReferralCode(world(), HaveReferCode), token.tokenString);
    } else if (status == loginstatus::Guest) {
        server->OnUserSwichToSocialRequest(SpaceScreenStatics::UserID(world()), token.userId,
                                           record.UserName, "facebook", url, record.RingLoginUrl,
                                           record.FirebaseToken, token.tokenString);
        login::SetStatus(world(), loginstatus::Facebook);
    } else if (status == loginstatus::Facebook) {
        server->OnLoginRequest(token.userId, record.FirebaseToken, token.tokenString);
    }
}

// ---- Guest transfer and logout ----

void FacebookSdkManager::TransferFacebookSignIn() {
    if (!sdk()) return;
    // A guest without a social session signs in first; the login of a guest transfers.
    if (!sdk()->isLoggedIn()) {
        if (login::Status(world()) == loginstatus::Guest) Login(false);
        return;
    }
    RequestNameAndPicture();
    const platform::AccessToken token = sdk()->currentAccessToken();
    const std::string url = PictureUrl(token);
    auto& record = SpaceScreenStatics::Record(world());
    if (auto* server = ServerController::inst(world()))
        server->OnUserSwichToSocialRequest(SpaceScreenStatics::UserID(world()), token.userId,
                                           record.UserName, "facebook", url, record.RingLoginUrl,
                                           record.FirebaseToken, token.tokenString);
    login::SetStatus(world(), loginstatus::Facebook);
}

void FacebookSdkManager::LogOut() {
    if (!sdk() || !sdk()->isLoggedIn()) {
        world().log().write("alredy logout");
        return;
    }
    sdk()->logOut();
    if (sdk()->isLoggedIn()) {
        invoke(kLogoutCheckDelay, [this] {
            world().log().write("LogOut");
            login::ShowLoginFailed(world());
            login::HideLoading(world());
        });
    } else {
        world().log().write("succefully LogOut");
    }
}

// ---- Friends and sharing ----

void FacebookSdkManager::GetFriendsPlayingThisGame() {
    if (!sdk()) return;
    sdk()->graphGet(
        kFriendsQuery, whileAlive([this](platform::GraphResult result) {
            const auto answer = nlohmann::json::parse(result.rawText, nullptr, false);
            if (!answer.is_object() || !answer.contains("data") || !answer["data"].is_array())
                return;
            std::string ids;
            for (const auto& entry : answer["data"]) {
                if (!entry.is_object() || !entry.contains("id")) continue;
                const auto& id = entry["id"];
                if (!ids.empty()) ids += ",";
                ids += id.is_string() ? id.get<std::string>() : id.dump();
            }
            world().log().write(std::to_string(answer["data"].size()));
            world().shared<FacebookSdkManagerStatics>().list = ids;
        }));
}

void FacebookSdkManager::Share() {
    if (!sdk()) return;
    sdk()->shareLink(world().config().shareLink, "", "",
                     whileAlive([this](platform::ShareResult result) {
                         if (result.cancelled || !result.error.empty())
                             world().log().write("ShareLink Error: " + result.error);
                         else if (result.postId.empty())
                             world().log().write("ShareLink success!");
                         else
                             world().log().write(result.postId);
                     }));
}

}  // namespace kw
