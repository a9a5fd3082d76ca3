#include "game/accounts/GuesLogin.hpp"

#include "game/accounts/LoginScreens.hpp"
#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/World.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/net/ServerController.hpp"
#include "game/shell/UiManager.hpp"
#include "protocol/FieldLimits.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(GuesLogin);

GuesLogin::GuesLogin(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {
    if (auto it = params.find("user_sprite"); it != params.end() && it->is_string())
        user_sprite = platform::Image{"asset:" + it->get<std::string>()};
}

void GuesLogin::bind() {
    Screen& s = screen();
    UserName_Inpufield = &s.input("UserName_Inpufield");
    // The name field takes no more than the server accepts for a name.
    UserName_Inpufield->setMaxLength(limits::kName);
    warraning = &s.view("warraning");
    s.button("Guest_Play_btn").onClick.add([this] { Login(); });
}

void GuesLogin::Login() {
    const std::string name = UserName_Inpufield->text();
    if (name.empty()) {
        warraning->setActive(true);
        return;
    }
    warraning->setActive(false);
    // "Guest" is stored as the login once the server has registered the guest (the
    // answer's handler), so that a refused registration leaves the device as it was.

    auto& record = SpaceScreenStatics::Record(world());
    record.UserPic = user_sprite;
    record.UserName = name;
    // The same identifier names the guest at every later login.
    SpaceScreenStatics::SetUserID(world(), world().device().uniqueId());

    auto* ui = UiManager::inst(world());
    const bool haveReferCode = ui && ui->HaveReferCode;
    if (auto* server = ServerController::inst(world()))
        server->OnGuestRegisterRequset(SpaceScreenStatics::UserID(world()), name, "guest",
                                       record.FirebaseToken, 0, 0,
                                       login::ReferralCode(world(), haveReferCode));
}

}  // namespace kw
