#include "game/menu/MainManuManagament.hpp"

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/World.hpp"
#include "game/model/Language.hpp"
#include "game/model/OfflineWallet.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/model/SettingsKeys.hpp"
#include "game/net/ServerController.hpp"
#include "game/shell/HindiLabel.hpp"
#include "game/shell/PartnerPortals.hpp"
#include "game/shell/ShareMessage.hpp"
#include "game/shell/ShellTargets.hpp"
#include "game/shell/UiManager.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(MainManuManagament);

namespace {

constexpr const char* kMenuMusic = "mainmanu_bg";
constexpr const char* kQuizMusic = "qui_bg";
constexpr const char* kSelectLanguage = "SelectLangauge:";
constexpr int kShortestRingUrl = 6;  // a ring URL of 5 characters or fewer is no address

View& within(View& root, const char* name, std::initializer_list<ViewKind> kinds,
             const std::string& screen) {
    View* v = root.find(name);
    if (!v) throw MissingView(screen, name, "needed by MainManuManagament");
    for (ViewKind k : kinds)
        if (v->kind() == k) return *v;
    throw MissingView(screen, name, "MainManuManagament needs it of another kind");
}

const std::map<std::string, std::function<void(MainManuManagament&)>>& operations() {
    static const std::map<std::string, std::function<void(MainManuManagament&)>> table = {
        {"QuitApp", &MainManuManagament::QuitApp},
        {"LetsPlay_btn", &MainManuManagament::LetsPlay_btn},
        {"Soundbtn", &MainManuManagament::Soundbtn},
        {"MusicBtn", &MainManuManagament::MusicBtn},
        {"OpenSettigPopup", &MainManuManagament::OpenSettigPopup},
        {"CopyToClipboard", &MainManuManagament::CopyToClipboard},
        {"ShareOnWhatsapp", &MainManuManagament::ShareOnWhatsapp},
        {"ShareOnInstagram", &MainManuManagament::ShareOnInstagram},
        {"ShareOnFacebook", &MainManuManagament::ShareOnFacebook},
        {"OpenGameZop", &MainManuManagament::OpenGameZop},
        {"OpenQureka", &MainManuManagament::OpenQureka},
        {"RateBtn", &MainManuManagament::RateBtn},
        {"PrivancyBn", &MainManuManagament::PrivancyBn},
        {"MoreAppsBtn", &MainManuManagament::MoreAppsBtn},
    };
    return table;
}

bool isLanguageChoice(const std::string& op) {
    return op.rfind(kSelectLanguage, 0) == 0 && op.size() > std::string(kSelectLanguage).size();
}

}  // namespace

MainManuManagament::MainManuManagament(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {
    const auto picture = [&](const char* name) {
        auto it = params.find(name);
        return it != params.end() && it->is_string()
                   ? platform::Image{"asset:" + it->get<std::string>()}
                   : platform::Image{};
    };
    Sound_On = picture("Sound_On");
    Sound_Off = picture("Sound_Off");
    Music_On = picture("Music_On");
    Music_Off = picture("Music_Off");
    on = picture("on");
    off = picture("off");
    Defultring = picture("Defultring");
    if (auto it = params.find("gameUrl"); it != params.end() && it->is_string())
        gameUrl = it->get<std::string>();
}

MainManuManagament::~MainManuManagament() {}

MainManuManagament* MainManuManagament::inst(World& world) {
    return world.instance<MainManuManagament>();
}

MainManuManagamentStatics& MainManuManagament::Lists(World& world) {
    return world.shared<MainManuManagamentStatics>();
}
std::vector<MainCatList>& MainManuManagament::mainCatLists(World& world) {
    return Lists(world).mainCatLists;
}
CatalogueRoot& MainManuManagament::rootObject(World& world) {
    return Lists(world).rootObject;
}
std::vector<LeaderBoard>& MainManuManagament::leaderBoard(World& world) {
    return Lists(world).leaderBoard;
}
std::vector<Banner>& MainManuManagament::banner(World& world) {
    return Lists(world).banner;
}
std::vector<Banner>& MainManuManagament::games(World& world) {
    return Lists(world).games;
}

void MainManuManagament::bind() {
    Screen& s = screen();
    View& root = *host();
    const std::string& n = s.name();
    using K = ViewKind;
    Login_panel = &within(root, "Login_panel", {K::Panel, K::Node}, n);
    Referpanel = &within(root, "Referpanel", {K::Panel, K::Node}, n);
    SelectLanguage = &within(root, "SelectLanguage", {K::Panel, K::Node}, n);
    ErorrPanel = root.find("ErorrPanel");
    ServerGone_Panel = root.find("ServerGone_Panel");
    User_Pic = &within(root, "User_Pic", {K::Image}, n);
    Ring_Pic = &within(root, "Ring_Pic", {K::Image}, n);
    User_Name = &within(root, "User_Name", {K::Text}, n);
    User_Level = &within(root, "User_Level", {K::Text}, n);
    ReferCode_txt = &within(root, "ReferCode_txt", {K::Text}, n);
    RefarcodeTxt = &within(root, "RefarcodeTxt", {K::Text}, n);
    SoundIcon = &within(root, "SoundIcon", {K::Image, K::Button}, n);
    MusicIcon = &within(root, "MusicIcon", {K::Image, K::Button}, n);
    Eng_radio = &within(root, "Eng_radio", {K::Image, K::Node, K::Toggle}, n);
    hindi_radio = &within(root, "hindi_radio", {K::Image, K::Node, K::Toggle}, n);
    eng = &within(root, "eng", {K::Image, K::Button}, n);
    hindi = &within(root, "hindi", {K::Image, K::Button}, n);
    RewardAds = &within(root, "RewardAds", {K::Button}, n);
    QuitGame_Panel = &s.view("QuitGame_Panel");
    RateUS_panel = &s.view("RateUS_panel");

    if (auto it = params().find("bind"); it != params().end()) {
        for (const auto& [viewName, operation] : it->items()) {
            View& button = s.button(viewName);
            const std::string op = operation.is_string() ? operation.get<std::string>() : "";
            if (!operations().count(op) && !isLanguageChoice(op))
                throw MissingView(n, viewName, "unknown main menu operation " + operation.dump());
            button.onClick.add([this, op] { Run(op); });
        }
    }
}

bool MainManuManagament::Run(const std::string& operation) {
    if (isLanguageChoice(operation)) {
        SelectLangauge(operation.substr(std::string(kSelectLanguage).size()));
        return true;
    }
    auto it = operations().find(operation);
    if (it == operations().end()) return false;
    it->second(*this);
    return true;
}

void MainManuManagament::awake() {
    if (!keepOnlyInstance(this, Keep::OnItsScreen)) return;
}

void MainManuManagament::start() {
    if (destroyed()) return;
    World& w = world();
    auto& settings = w.settings();
    auto& record = SpaceScreenStatics::Record(w);
    auto* audio = w.instance<AudioService>();

    w.device().setNeverSleep(true);
    Login_panel->setActive(false);
    if (settings.getString(keys::LoginStatus, loginstatus::Fresh) == loginstatus::Guest)
        ShowPopup(*Login_panel);
    RewardAds->setInteractable(record.IsRewardAds.value_or("") == "true");
    Referpanel->setActive(false);

    if (SoundSetting() == 1) {
        SoundIcon->setImage(Sound_On);
        if (audio) {
            audio->M_Play(kMenuMusic);
            audio->Stop(kQuizMusic);
        }
    } else {
        SoundIcon->setImage(Sound_Off);
    }
    MusicIcon->setImage(MusicSetting() == 1 ? Music_On : Music_Off);

    privancyUrl = settings.getString(keywords::PrivacyPolicy, "");
    moreAppsUrl = settings.getString(keywords::MoreGame, "");
    if (gameUrl.empty()) gameUrl = settings.getString(keywords::UpdateLink, "");

    if (settings.getString(keys::GameMode, "") == kOnline)
        ShowOnlineProfile();
    else
        ShowOfflineReferCode();

    CountOpening();

    if (audio) audio->M_Play(kMenuMusic);
    if (auto* ads = w.instance<AdService>()) ads->OnHideBannerAds();
}

void MainManuManagament::update() {
    if (destroyed()) return;
    if (world().backReleased()) QuitGame_Panel->setActive(true);
    if (ServerGone_Panel) {
        const auto* server = ServerController::inst(world());
        ServerGone_Panel->setActive(server && server->ServerGone());
    }
}

void MainManuManagament::ShowOnlineProfile() {
    const auto& record = SpaceScreenStatics::Record(world());
    User_Pic->setImage(record.UserPic.value_or(platform::Image{}));
    User_Name->setText(record.UserName.value_or(""));
    ReferCode_txt->setText(SpaceScreenStatics::ReferCode(world()));
    User_Level->setText(std::to_string(record.UserLevel));
    LoadRing(record.RingLoginUrl.value_or(""));
}

void MainManuManagament::ShowOfflineReferCode() {
    auto& settings = world().settings();
    std::string code = settings.getString(keys::refer, "");
    if (code.empty()) {
        const std::string alphabet = kReferAlphabet;
        for (int i = 0; i < kReferLength; ++i)
            code += alphabet[static_cast<std::size_t>(
                world().random().range(0, static_cast<int>(alphabet.size())))];
        settings.setString(keys::refer, code);
    }
    ReferCode_txt->setText(code);
}

void MainManuManagament::LoadRing(const std::string& url) {
    auto* http = world().platform().http;
    if (url.size() < kShortestRingUrl || !http) {
        Ring_Pic->setImage(Defultring);
        return;
    }
    http->getImage(url, whileAlive([this](std::optional<platform::Image> picture) {
                       Ring_Pic->setImage(picture && !picture->empty() ? *picture : Defultring);
                   }));
}

void MainManuManagament::CountOpening() {
    auto& settings = world().settings();
    const int openings = settings.getInt(keys::HowMuchTimePlayGame_Couter, 0) + 1;
    settings.setInt(keys::HowMuchTimePlayGame_Couter, openings);
    if (openings >= kRatingFromOpening && settings.getString(keys::RateUs, "No") == "No")
        ShowPopup(*RateUS_panel);
}

void MainManuManagament::ShowPopup(View& panel) {
    // One pop-up at a time: the rating waits for the guest's sign-in offer to close.
    if (auto* shell = UiManager::inst(world()))
        shell->ShowPopup(panel);
    else
        panel.setActive(true);
}

int MainManuManagament::SoundSetting() const {
    if (auto* audio = world().instance<AudioService>()) return audio->Sound();
    return world().settings().getInt(keys::Sound, 1);
}

int MainManuManagament::MusicSetting() const {
    if (auto* audio = world().instance<AudioService>()) return audio->Music();
    return world().settings().getInt(keys::Music, 1);
}

// ---- Operations ----

void MainManuManagament::QuitApp() {
    world().log().write("QuitApp");
    if (auto* bridge = world().platform().bridge) bridge->quitApp();
}

void MainManuManagament::LetsPlay_btn() {
    if (world().settings().getString(keys::GameMode, "") == kOnline) {
        if (auto* server = ServerController::inst(world()))
            server->OnGetMainCategoryRequest();
        else
            world().log().write("MainManuManagament: no server link for the main categories");
    } else {
        world().loadScreen("Off_Level");
    }
}

void MainManuManagament::Soundbtn() {
    auto* audio = world().instance<AudioService>();
    const int next = SoundSetting() == 1 ? 0 : 1;
    if (audio)
        audio->SetSound(next);
    else
        world().settings().setInt(keys::Sound, next);
    SoundIcon->setImage(next == 1 ? Sound_On : Sound_Off);
}

void MainManuManagament::MusicBtn() {
    auto* audio = world().instance<AudioService>();
    const int next = MusicSetting() == 1 ? 0 : 1;
    if (audio)
        audio->SetMusic(next);
    else
        world().settings().setInt(keys::Music, next);
    MusicIcon->setImage(next == 1 ? Music_On : Music_Off);
    if (!audio) return;
    if (next == 1)
        audio->M_Play(kMenuMusic);
    else
        audio->StopAll();
}

void MainManuManagament::OpenSettigPopup() {
    const std::string lang = world().settings().getString(keys::language, "");
    if (lang != language::English && lang != language::Hindi) return;
    const bool english = lang == language::English;
    Eng_radio->setActive(english);
    hindi_radio->setActive(!english);
    eng->setImage(english ? on : off);
    hindi->setImage(english ? off : on);
}

void MainManuManagament::SelectLangauge(const std::string& lang) {
    // Stored first: the restart that the server's answer brings reads it.
    language::Store(world(), lang);
    if (offline::IsOffline(world())) {
        // No server to tell: the game starts again at once, in the new language.
        if (auto* bridge = world().platform().bridge) bridge->restartApp();
        return;
    }
    if (auto* server = ServerController::inst(world()))
        server->ChangeLanguageRequest(lang, SpaceScreenStatics::Record(world()).ltype);
    else
        world().log().write("MainManuManagament: no server link for the language change");
}

void MainManuManagament::CopyToClipboard() {
    world().device().setClipboard(SpaceScreenStatics::ReferCode(world()));
    if (language::IsHindi(world()))
        hindi::SetLabel(*RefarcodeTxt, "कॉपी हो गया");
    else
        RefarcodeTxt->setText("Copied");
}

void MainManuManagament::LogShare() {
    if (auto* analytics = world().platform().analytics)
        analytics->logEvent("share", {{"method", "ShareApp"}});
}

void MainManuManagament::ShareOnWhatsapp() {
    if (auto* bridge = world().platform().bridge)
        bridge->openWhatsApp(share::MenuShareText(world()));
    LogShare();
}

void MainManuManagament::ShareOnInstagram() {
    if (auto* bridge = world().platform().bridge)
        bridge->openInstagram(share::MenuShareText(world()));
    LogShare();
}

void MainManuManagament::ShareOnFacebook() {
    if (auto* bridge = world().platform().bridge)
        bridge->openFacebookApp(share::MenuShareText(world()));
    LogShare();
}

void MainManuManagament::OpenGameZop() {
    portals::Visit(world(), Portal::GameZop);
}

void MainManuManagament::OpenQureka() {
    portals::Visit(world(), Portal::Qureka);
}

void MainManuManagament::RateBtn() {
    world().device().openUrl(gameUrl);
}

void MainManuManagament::PrivancyBn() {
    world().device().openUrl(privancyUrl);
}

void MainManuManagament::MoreAppsBtn() {
    world().device().openUrl(moreAppsUrl);
}

}  // namespace kw
