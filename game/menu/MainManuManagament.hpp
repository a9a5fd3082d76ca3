#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/engine/Behaviour.hpp"
#include "game/model/MainManuManagamentStatics.hpp"
#include "game/platform/Image.hpp"

namespace kw {

// The main menu ("MainManu"), the hub of the game: the player's profile (online) or a
// local refer code (offline), the play counter with the rating offer, sound and music,
// the language choice, the refer code's copy and share, the partner portals, the outside
// links and the way into the category browser. Single instance
// `MainManuManagament::inst(world)` while the menu is shown (a second one removes itself).
//
// Views, looked up inside its own view: "Login_panel", "Referpanel", "SelectLanguage",
// "User_Pic", "Ring_Pic", "RewardAds", "SoundIcon", "MusicIcon", "Eng_radio",
// "hindi_radio", "eng", "hindi" (images), "User_Name", "User_Level", "ReferCode_txt",
// "RefarcodeTxt" (texts), "ErorrPanel" and "ServerGone_Panel" (optional); on the screen:
// "QuitGame_Panel", "RateUS_panel".
// Design parameters: pictures "Sound_On", "Sound_Off", "Music_On", "Music_Off", "on",
// "off", "Defultring" (asset paths); "gameUrl" (the rating page, the stored
// "UpdateLink" when absent); "bind": {"<button>": "<operation>"} with the operation
// names below ("SelectLangauge:english" / "SelectLangauge:hindi" for the language buttons).
class MainManuManagament : public Behaviour {
  public:
    static constexpr const char* kReferAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static constexpr int kReferLength = 8;
    // The opening of the menu from which on the rating panel is offered.
    static constexpr int kRatingFromOpening = 6;

    MainManuManagament(World& world, View* host, const nlohmann::json& params);
    ~MainManuManagament() override;

    static MainManuManagament* inst(World& world);

    // The lists later screens read (class-wide, so they outlive the menu).
    static MainManuManagamentStatics& Lists(World& world);
    static std::vector<MainCatList>& mainCatLists(World& world);
    static CatalogueRoot& rootObject(World& world);
    static std::vector<LeaderBoard>& leaderBoard(World& world);
    static std::vector<Banner>& banner(World& world);
    static std::vector<Banner>& games(World& world);

    std::string privancyUrl;
    std::string moreAppsUrl;
    std::string gameUrl;

    View* Login_panel = nullptr;
    View* QuitGame_Panel = nullptr;
    View* Referpanel = nullptr;
    View* SelectLanguage = nullptr;
    View* ErorrPanel = nullptr;
    View* User_Pic = nullptr;
    View* Ring_Pic = nullptr;
    View* User_Name = nullptr;
    View* User_Level = nullptr;
    View* ReferCode_txt = nullptr;
    View* RefarcodeTxt = nullptr;
    View* SoundIcon = nullptr;
    View* MusicIcon = nullptr;
    View* Eng_radio = nullptr;
    View* hindi_radio = nullptr;
    View* eng = nullptr;
    View* hindi = nullptr;
    View* RewardAds = nullptr;
    View* RateUS_panel = nullptr;
    // The notice that the server is gone (optional): shown while the server link has no
    // usable connection.
    View* ServerGone_Panel = nullptr;
    platform::Image Sound_On, Sound_Off, Music_On, Music_Off, on, off, Defultring;

    void QuitApp();
    void LetsPlay_btn();
    void Soundbtn();
    void MusicBtn();
    void OpenSettigPopup();
    void SelectLangauge(const std::string& lang);
    void CopyToClipboard();
    void ShareOnWhatsapp();
    void ShareOnInstagram();
    void ShareOnFacebook();
    void OpenGameZop();
    void OpenQureka();
    void RateBtn();
    void PrivancyBn();
    void MoreAppsBtn();

    // Runs an operation by the name the "bind" parameter gives; false when unknown.
    bool Run(const std::string& operation);

    void bind() override;
    void awake() override;
    void start() override;
    void update() override;

  private:
    void ShowOnlineProfile();
    void ShowOfflineReferCode();
    void LoadRing(const std::string& url);
    void CountOpening();
    // Through the shell's queue: one pop-up at a time.
    void ShowPopup(View& panel);
    void LogShare();
    int SoundSetting() const;
    int MusicSetting() const;
};

}  // namespace kw
