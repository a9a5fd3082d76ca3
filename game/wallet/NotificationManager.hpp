#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/engine/Behaviour.hpp"
#include "game/model/WalletRecords.hpp"
#include "game/net/AnswerTargets.hpp"
#include "game/platform/Image.hpp"

namespace kw {

// The notification bell and its panel with two tabs: the server's general notifications
// (a title and a text each, in the player's language) and the rewards it holds for the
// player (a refer reward, a social-login reward), each shown as a mail with a claim button.
// It lives on the screen that holds the bell, asks for both lists when that screen opens and
// for the rewards every 60 seconds, and keeps the bell's badge current. Single instance
// `NotificationManager::inst(world)` while its screen is shown (and the server link's
// NotificationBell).
//
// Views, looked up on the screen: "NotificationPanel"; the tab buttons "Normal" (general)
// and "Reward"; "GeneralPanel", "RewardPanel"; the empty-tab texts "GeneralText",
// "RewardText"; the bell image "Notifi_btn" and its button "Bell_btn"; the badge
// "HowManyNotifi" with "HowManyNotifi_text"; the close button "Notifi_Close_btn".
// Design parameters:
//   "Content", "parent":  the containers of the general rows and of the mails
//   "notificationItem":   the template of a general row (texts "Title", "Message" inside)
//   "mailBox":            the template of a reward mail (it carries MailBox)
//   "Notifi_Yes_Sprite", "Notifi_No_Sprite", "Coins_Sprite", "Dimond_Sprite": asset paths
// The mails' icons are the screen shell's NotificationSprtes: refer, Google, Facebook.
class NotificationManager : public Behaviour, public NotificationBell {
  public:
    static constexpr double kRefreshSeconds = 60;
    static constexpr double kClearDelay = 1;

    NotificationManager(World& world, View* host, const nlohmann::json& params);
    ~NotificationManager() override;

    static NotificationManager* inst(World& world);

    std::vector<Notifylist> notifylist;
    std::vector<Notification> notification;

    View* NotificationPanel = nullptr;
    View* Normal = nullptr;
    View* Reward = nullptr;
    View* GeneralPanel = nullptr;
    View* RewardPanel = nullptr;
    View* GeneralText = nullptr;
    View* RewardText = nullptr;
    View* Content = nullptr;
    View* parent = nullptr;
    View* Notifi_btn = nullptr;
    View* HowManyNotifi = nullptr;
    View* HowManyNotifi_text = nullptr;
    std::string notificationItem, mailBox;
    platform::Image Notifi_Yes_Sprite, Notifi_No_Sprite, Coins_Sprite, Dimond_Sprite;

    // NotificationBell
    void SetNotifylist(std::vector<Notifylist> list) override { notifylist = std::move(list); }
    void SetNotification(std::vector<Notification> list) override {
        notification = std::move(list);
    }
    void ChangeNotificationBtn() override;
    // Removes the mails of `notid` one second later.
    void ClearOldNoti(const std::string& notid) override;

    void Referes();
    void OnShowNotificationPanel();
    void GeneralNotification();
    void RewardNotification();
    void ClearNotification();

    void bind() override;
    void start() override;

  private:
    void AddMail(const Notification& reward);
    void ShowTab(bool general);
};

}  // namespace kw
