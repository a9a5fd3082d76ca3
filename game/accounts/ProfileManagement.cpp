#include "game/accounts/ProfileManagement.hpp"

#include "game/accounts/LoginScreens.hpp"
#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/World.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/model/SettingsKeys.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(ProfileManagement);

namespace {
View& within(View& panel, const char* name, ViewKind kind, const std::string& screen) {
    View* v = panel.find(name);
    if (!v || v->kind() != kind) throw MissingView(screen, name, "needed by ProfileManagement");
    return *v;
}
}  // namespace

ProfileManagement::ProfileManagement(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {
    world.setInstance<ProfileManagement>(this);
    if (auto it = params.find("DefaultSprite"); it != params.end() && it->is_string())
        DefaultSprite = platform::Image{"asset:" + it->get<std::string>()};
}

ProfileManagement::~ProfileManagement() {}

ProfileManagement* ProfileManagement::inst(World& world) {
    return world.instance<ProfileManagement>();
}

void ProfileManagement::bind() {
    const std::string& s = screen().name();
    View& panel = *host();
    User_Pic = &within(panel, "User_Pic", ViewKind::Image, s);
    Ring_Pic = &within(panel, "Ring_Pic", ViewKind::Image, s);
    User_Level_txt = &within(panel, "User_Level_txt", ViewKind::Text, s);
    User_Name = &within(panel, "User_Name", ViewKind::Text, s);
    Coins_txt = &within(panel, "Coins_txt", ViewKind::Text, s);
    Dimond_txt = &within(panel, "Dimond_txt", ViewKind::Text, s);
    Login_panel = panel.find("Login_panel");
    if (!Login_panel) throw MissingView(s, "Login_panel", "needed by ProfileManagement");
}

void ProfileManagement::onEnable() {
    Refresh();
}

void ProfileManagement::fixedUpdate() {
    WriteBalances();
}

void ProfileManagement::Refresh() {
    Login_panel->setActive(login::Status(world()) == loginstatus::Guest);
    const auto& record = SpaceScreenStatics::Record(world());
    User_Name->setText(record.UserName.value_or(""));
    User_Pic->setImage(record.UserPic.value_or(platform::Image{}));
    User_Level_txt->setText(std::to_string(record.UserLevel));
    LoadRing();
    WriteBalances();
    login::HideLoading(world());
}

void ProfileManagement::LoadRing() {
    const auto& url = SpaceScreenStatics::Record(world()).RingLoginUrl;
    auto* http = world().platform().http;
    if (!url || url->empty() || !http) {
        Ring_Pic->setImage(DefaultSprite);
        return;
    }
    http->getImage(*url, whileAlive([this](std::optional<platform::Image> picture) {
        Ring_Pic->setImage(picture && !picture->empty() ? *picture : DefaultSprite);
    }));
}

void ProfileManagement::WriteBalances() {
    const auto& record = SpaceScreenStatics::Record(world());
    Dimond_txt->setText(std::to_string(record.DimondCounter));
    Coins_txt->setText(std::to_string(record.CoinsCounter));
}

}  // namespace kw
