#include "game/startup/SpaceScreen.hpp"

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/model/OfflineWallet.hpp"
#include "game/model/SettingsKeys.hpp"
#include "game/net/ServerController.hpp"
#include "game/shell/ShellTargets.hpp"
#include "game/shell/UiManager.hpp"
#include "game/startup/KeywordFetch.hpp"
#include "game/startup/VersionCheck.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(SpaceScreen);

namespace {
constexpr const char* kMaintenanceTitle = "Maintenance Break";
constexpr const char* kMaintenanceMessage =
    "The game is in maintenance mode for some time, Please open after sometime, Till that "
    "keep supporting us. Thank You !";
constexpr const char* kNoInternetTitle = "Internet !";
constexpr const char* kNoInternetMessage = "Please check your internet connection";
constexpr double kSliderStep = 0.5;
}  // namespace

SpaceScreen::SpaceScreen(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {
    if (auto it = params.find("avatars"); it != params.end() && it->is_string())
        avatars = platform::Image{"asset:" + it->get<std::string>()};
}

SpaceScreen::~SpaceScreen() {
    if (screenListener_) world().onScreenLoaded.remove(screenListener_);
    world().clearInstance<LoginPictures>(this);
}

SpaceScreen* SpaceScreen::Inst(World& world) {
    return world.instance<SpaceScreen>();
}

// ---- Lifecycle ----

void SpaceScreen::bind() {
    Screen& s = screen();
    SocketIO = &s.view("SocketIO");
    Update_Panel = &s.view("Update_Panel");
    UpdateTopic_txt = &s.text("UpdateTopic_txt");
    txtVersion = &s.text("txtVersion");
    Loding_slider = &s.slider("Loding_slider");
    s.button("Update_btn");
    // The start screen declares the error pop-up's button itself: "Play offline".
    PlayOffline_btn = s.find("Error_Close_btn");
}

void SpaceScreen::awake() {
    if (!keepOnlyInstance(this)) {
        duplicate_ = true;
        return;
    }
    world().setInstance<LoginPictures>(this);
    startRoot_ = screen().root().shared_from_this();
    screenListener_ = world().onScreenLoaded.add([this](Screen&) { onScreenLoaded(); });
    screen().button("Update_btn").onClick.add([this] { UpdateBtn(); });
    if (PlayOffline_btn) PlayOffline_btn->onClick.add([this] { PlayOffline(); });
}

void SpaceScreen::start() {
    if (duplicate_) return;
    if (auto* audio = world().instance<AudioService>()) audio->M_Play("Intro_bg");
    txtVersion->setText("Ver " + world().device().appVersion() + ".46");
    GetGameData();
}

void SpaceScreen::onDestroy() {
    if (screenListener_) world().onScreenLoaded.remove(screenListener_);
    screenListener_ = 0;
}

void SpaceScreen::onScreenLoaded() {
    if (onStartScreen()) return;
    // The start screen is gone, and with it its views and the loading bar's ticking.
    SocketIO = Update_Panel = UpdateTopic_txt = txtVersion = Loding_slider = PlayOffline_btn =
        nullptr;
    stopAllTasks();
}

// ---- The start-up sequence ----

void SpaceScreen::GetGameData() {
    GetAllData();
}

void SpaceScreen::GetAllData() {
    SliderValuechange();
    if (!world().device().isReachable()) {
        showError(kNoInternetTitle, kNoInternetMessage);
        return;
    }
    GetData();
}

void SpaceScreen::SliderValuechange() {
    if (!onStartScreen() || !Loding_slider) return;
    if (auto* ui = UiManager::inst(world())) ui->ShowLoading(true);
    Loding_slider->setActive(true);
    Loding_slider->setValue(Loding_slider->value() + world().random().range(0.5f, 1.0f));
    invoke(kSliderStep, [this] { SliderValuechange(); });
}

void SpaceScreen::GetData() {
    KeywordFetch::Run(world(), lifetime(), [this](bool fetched) { onKeywordsFetched(fetched); });
}

void SpaceScreen::showMaintenance() {
    showError(kMaintenanceTitle, kMaintenanceMessage);
}

void SpaceScreen::showError(const char* title, const char* message) {
    if (auto* ui = UiManager::inst(world())) ui->Error(title, message);
    // Without the server the game can still be played offline.
    if (PlayOffline_btn) PlayOffline_btn->setActive(true);
}

void SpaceScreen::PlayOffline() {
    if (!onStartScreen()) return;
    world().log().write("Play offline");
    offline::Enter(world());
    if (auto* ui = UiManager::inst(world())) {
        if (ui->Error_Panel) ui->Error_Panel->setActive(false);
        ui->ShowLoading(false);
    }
    if (PlayOffline_btn) PlayOffline_btn->setActive(false);
    stopAllTasks();  // the loading bar
    world().loadScreen("MainManu");
}

void SpaceScreen::onKeywordsFetched(bool fetched) {
    if (!fetched) {
        showMaintenance();
        return;
    }
    // The server link's client starts and connects; the sequence does not wait for it.
    if (SocketIO) SocketIO->setActive(true);
    world().settings().setString(keys::GameMode, kOnline);

    // An absent or non-numeric published version offers no update.
    if (VersionCheck::UpdateAvailable(SpaceScreenStatics::Gameversion(world()),
                                      world().device().appVersion())) {
        if (UpdateTopic_txt) {
            UpdateTopic_txt->setText("");
            UpdateTopic_txt->setText(
                VersionCheck::NoticeText(world().settings().getString(keywords::UpdateList)));
        }
        if (Update_Panel) Update_Panel->setActive(true);
        return;
    }
    Login();
}

void SpaceScreen::Login() {
    auto& settings = world().settings();
    const std::string status = settings.getString(keys::LoginStatus, loginstatus::Fresh);
    world().log().write(status);
    if (!world().device().isReachable()) return;

    auto& record = SpaceScreenStatics::Record(world());
    if (status == loginstatus::Fresh) {
        world().loadScreen("Login");
    } else if (status == loginstatus::Facebook) {
        if (auto* facebook = world().instance<SocialLogin>()) facebook->Init();
        record.ltype = "social";
    } else if (status == loginstatus::Google) {
        if (auto* google = world().instance<GamePlatformLogin>()) google->Login();
        record.ltype = "social";
    } else if (status == loginstatus::Guest) {
        world().log().write("User Name = " + SpaceScreenStatics::UserID(world()));
        if (auto* server = ServerController::inst(world())) server->OnGuestLogin();
        record.ltype = "guest";
    }
    settings.setString(keys::GameMode, kOnline);
}

void SpaceScreen::UpdateBtn() {
    world().device().openUrl(world().settings().getString(keywords::UpdateLink));
}

// ---- Picture downloads that end a login ----

void SpaceScreen::GetLoginSprite(const std::string& url) {
    world().platform().http->getImage(
        url, whileAlive([this](std::optional<platform::Image> picture) {
            if (picture && !picture->empty())
                SpaceScreenStatics::Record(world()).UserPic = *picture;
            if (auto* ui = UiManager::inst(world())) ui->ShowLoading(false);
            world().loadScreen("MainManu");
        }));
}

void SpaceScreen::GetSprite(const std::string& url) {
    const auto openRings = [this] {
        if (auto* ui = UiManager::inst(world())) ui->ShowLoading(false);
        if (auto* rings = world().instance<RingChoice>())
            rings->OnCreateRing();
        else
            world().log().write("SpaceScreen.GetSprite: no ring choice panel");
    };
    if (url.size() <= 5) {
        // No picture to fetch (the server keeps none, for example when the address carried
        // the access token): the new account shows the default picture and goes on.
        world().log().write("SpaceScreen.GetSprite: no picture address; the default picture");
        SpaceScreenStatics::Record(world()).UserPic = avatars;
        openRings();
        return;
    }
    world().platform().http->getImage(
        url, whileAlive([this, openRings](std::optional<platform::Image> picture) {
            if (picture && !picture->empty())
                SpaceScreenStatics::Record(world()).UserPic = *picture;
            openRings();
        }));
}

}  // namespace kw
