#include "game/accounts/LoginScreens.hpp"

#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/model/SettingsKeys.hpp"
#include "game/shell/UiManager.hpp"

namespace kw::login {

namespace {
constexpr const char* kStartScreen = "Start";
constexpr const char* kLoginScreen = "Login";
}  // namespace

void HideLoading(World& world) {
    if (auto* ui = UiManager::inst(world)) ui->ShowLoading(false);
}

void ShowLoading(World& world) {
    if (auto* ui = UiManager::inst(world)) ui->ShowLoading(true);
}

void ShowLoginFailed(World& world) {
    auto* ui = UiManager::inst(world);
    if (ui && ui->LoginFaile_Panel) {
        ui->LoginFaile_Panel->setActive(true);
        ui->ShowLoading(false);
        return;
    }
    HideLoading(world);
    LeaveStartForLogin(world, "the stored login failed");
}

bool LeaveStartForLogin(World& world, const std::string& why) {
    if (world.screenName() != kStartScreen || !world.pendingScreen().empty()) return false;
    world.log().write("Login: " + why + ", opening the login screen");
    world.loadScreen(kLoginScreen);
    return true;
}

std::string ReferralCode(World& world, bool haveReferCode) {
    if (!haveReferCode) return "";
    auto* ui = UiManager::inst(world);
    if (!ui || !ui->ReferCode_InputField) return "";
    return ui->ReferCode_InputField->text();
}

std::string Status(World& world) {
    return world.settings().getString(keys::LoginStatus, loginstatus::Fresh);
}

void SetStatus(World& world, const char* status) {
    world.settings().setString(keys::LoginStatus, status);
}

}  // namespace kw::login
