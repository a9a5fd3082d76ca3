/*
 * Keeps two lists that come from the server connection, shows them in a panel with two tabs and
 * sums them up in a badge. start asks for both lists and sets a timer for the rewards. The setters
 * of NotificationBell only store a list, so the badge follows when ChangeNotificationBtn is
 * called. Opening the panel builds views from the lists and closing it destroys them; a list that
 * arrives in between does not alter the views already built. General entries count as unread
 * against a stored counter, rewards for as long as they are in their list.
 */
#include "game/wallet/NotificationManager.hpp"

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/model/Language.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/model/SettingsKeys.hpp"
#include "game/net/ServerController.hpp"
#include "game/shell/HindiLabel.hpp"
#include "game/shell/UiManager.hpp"
#include "game/wallet/MailBox.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(NotificationManager);

namespace {

// Turns a design parameter holding an asset path into an image. A missing or non-string value
// gives an empty image, whereas a missing template throws in bind.
platform::Image picture(const nlohmann::json& params, const char* key) {
    const auto it = params.find(key);
    if (it == params.end() || !it->is_string()) return {};
    return platform::Image{"asset:" + it->get<std::string>()};
}

// A text of a mail in the player's language.
void say(World& world, View& label, const std::string& english, const std::string& hindi) {
    if (language::IsHindi(world))
        hindi::SetLabel(label, hindi);
    else
        label.setText(english);
}

}  // namespace

NotificationManager::NotificationManager(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params),
      notificationItem(params.value("notificationItem", "")),
      mailBox(params.value("mailBox", "")),
      Notifi_Yes_Sprite(picture(params, "Notifi_Yes_Sprite")),
      Notifi_No_Sprite(picture(params, "Notifi_No_Sprite")),
      Coins_Sprite(picture(params, "Coins_Sprite")),
      Dimond_Sprite(picture(params, "Dimond_Sprite")) {
    world.setInstance<NotificationManager>(this);
    world.setInstance<NotificationBell>(this);
}

NotificationManager::~NotificationManager() {
    world().clearInstance<NotificationBell>(this);
}

NotificationManager* NotificationManager::inst(World& world) {
    return world.instance<NotificationManager>();
}

void NotificationManager::bind() {
    Screen& s = screen();
    NotificationPanel = &s.view("NotificationPanel");
    Normal = &s.button("Normal");
    Reward = &s.button("Reward");
    GeneralPanel = &s.view("GeneralPanel");
    RewardPanel = &s.view("RewardPanel");
    GeneralText = &s.text("GeneralText");
    RewardText = &s.text("RewardText");
    Content = &s.view(params().value("Content", "Content"));
    parent = &s.view(params().value("parent", "parent"));
    Notifi_btn = &s.image("Notifi_btn");
    HowManyNotifi = &s.view("HowManyNotifi");
    HowManyNotifi_text = &s.text("HowManyNotifi_text");
    // Checked now because the templates are first used when the panel opens, which may be much
    // later.
    for (const auto& name : {notificationItem, mailBox})
        if (!s.hasTemplate(name))
            throw MissingView(s.name(), name, "NotificationManager: a template");

    s.button("Bell_btn").onClick.add([this] { OnShowNotificationPanel(); });
    s.button("Notifi_Close_btn").onClick.add([this] { ClearNotification(); });
    Normal->onClick.add([this] { GeneralNotification(); });
    Reward->onClick.add([this] { RewardNotification(); });
}

void NotificationManager::start() {
    if (auto* server = ServerController::inst(world())) {
        server->OnNotificationRequest();
        server->OnReferNotificationRequest();
    }
    invokeRepeating(0, kRefreshSeconds, [this] { Referes(); });
    // The button of the open tab is the disabled one, as in ShowTab, so the general tab counts as
    // open at the start. Only the buttons are set here; the visibility of the two panels is left
    // as it is.
    Normal->setInteractable(false);
    Reward->setInteractable(true);
    ChangeNotificationBtn();
}

void NotificationManager::Referes() {
    if (auto* server = ServerController::inst(world())) server->OnReferNotificationRequest();
}

void NotificationManager::ChangeNotificationBtn() {
    // The number of general notifications already seen, 0 if none was ever stored.
    const long long seen = world().settings().getInt(keys::GeneralNotiCount, 0);
    const auto general = static_cast<long long>(notifylist.size());
    const auto rewards = static_cast<long long>(notification.size());
    if (seen < general || rewards > 0) {
        Notifi_btn->setImage(Notifi_Yes_Sprite);
        HowManyNotifi->setActive(true);
        // Unseen general entries plus all rewards: with 5 general entries, 3 of them seen, and 2
        // rewards, the badge shows 4.
        HowManyNotifi_text->setText(std::to_string(general + rewards - seen));
    } else {
        HowManyNotifi->setActive(false);
        Notifi_btn->setImage(Notifi_No_Sprite);
    }
}

void NotificationManager::OnShowNotificationPanel() {
    GeneralText->setActive(notifylist.empty());
    RewardText->setActive(notification.empty());
    for (const auto& general : notifylist) {
        View& row = screen().instantiate(notificationItem, *Content);
        // Both texts are optional in the template: one that is not found is left out without an
        // error.
        if (View* title = row.find("Title")) title->setText(general.title);
        if (View* message = row.find("Message")) message->setText(general.text);
    }
    for (const auto& reward : notification) AddMail(reward);
    // The seen mark is taken from the player's record, not from the size of notifylist. It has to
    // be stored before the ChangeNotificationBtn call below, which reads it back to work out the
    // badge.
    world().settings().setInt(keys::GeneralNotiCount,
                              SpaceScreenStatics::Record(world()).GeneralNotiCount);
    NotificationPanel->setActive(true);
    if (auto* shell = UiManager::inst(world())) shell->ShowLoading(false);
    ChangeNotificationBtn();
}

void NotificationManager::AddMail(const Notification& reward) {
    // The fixed texts of one sort of reward in both languages. icon is an index into the shell's
    // NotificationSprtes, so the values 0, 1 and 2 below depend on the order of that list.
    struct Kind {
        const char *title, *titleHi, *message, *messageHi;
        std::size_t icon;
    };
    static const Kind refer{"Thanks For Refer", "रेफ़र के लिए धन्यवाद", "You get reward For Refer ",
                            "रेफ़र का इनाम, ", 0};
    static const Kind google{"Thanks For Login", "लॉग इन के लिए धन्यवाद",
                             "You get reward For Login With Google.",
                             "Google से लॉग इन करने का इनाम।", 1};
    static const Kind facebook{"Thanks For Login", "लॉग इन के लिए धन्यवाद",
                               "You get reward For Login With Facebook.",
                               "Facebook से लॉग इन करने का इनाम।", 2};
    const Kind* kind = nullptr;
    // The reward says only that it is a social one; which login is meant comes from the player's
    // record, where anything but "Google" is taken as Facebook.
    if (reward.type == "refer")
        kind = &refer;
    else if (reward.type == "social")
        kind =
            SpaceScreenStatics::Record(world()).socialLogintype == "Google" ? &google : &facebook;
    // A reward of another type gets no mail.
    if (!kind) return;

    View& view = screen().instantiate(mailBox, *parent);
    auto* mail = MailBox::On(view);
    if (!mail) throw MissingView(screen().name(), mailBox, "the mail template carries MailBox");
    // These three values are what MailBox::ButtonEvent sends with the claim.
    mail->NotId = reward._id;
    mail->coin = reward.coin;
    mail->diamond = reward.diamonds;
    // Only the refer message is completed with a name: for "Asha" it reads "You get reward For
    // Refer Asha". The social messages are whole sentences and get an empty string.
    const std::string name = kind == &refer ? reward.name : "";
    say(world(), *mail->Title_txt, kind->title, kind->titleHi);
    say(world(), *mail->Message_txt, kind->message + name, kind->messageHi + name);
    say(world(), *mail->ActionButton_txt, "Claim", "लें");
    const auto* shell = UiManager::inst(world());
    // Without a shell, or with too short a list, the mail keeps the icon of its template.
    if (shell && kind->icon < shell->NotificationSprtes.size())
        mail->Notifi_icon_img->setImage(shell->NotificationSprtes[kind->icon]);
    // Diamonds win when both are set.
    if (reward.coin != 0) {
        mail->Reward_img->setImage(Coins_Sprite);
        mail->RewardValue_txt->setText(std::to_string(reward.coin));
    }
    // Must come after the coin block, since it overwrites the same two views: with 50 coins and 5
    // diamonds the mail shows 5 and the diamond picture. When both are 0, the template's picture
    // and amount stay.
    if (reward.diamonds != 0) {
        mail->Reward_img->setImage(Dimond_Sprite);
        mail->RewardValue_txt->setText(std::to_string(reward.diamonds));
    }
    view.setActive(true);
}

// Keeps panels and buttons opposite to each other: the open tab's button is disabled and the other
// one leads to the hidden tab.
void NotificationManager::ShowTab(bool general) {
    GeneralPanel->setActive(general);
    RewardPanel->setActive(!general);
    Normal->setInteractable(!general);
    Reward->setInteractable(general);
}

void NotificationManager::GeneralNotification() {
    ShowTab(true);
}

void NotificationManager::RewardNotification() {
    ShowTab(false);
}

void NotificationManager::ClearNotification() {
    for (const auto& row : Content->children()) screen().destroy(*row);
    // Rewards are dropped only if mails were on show, and come back with a later answer from the
    // server. notifylist is kept, so the next opening can build the general rows again.
    if (!parent->children().empty()) {
        notification.clear();
        for (const auto& mail : parent->children()) screen().destroy(*mail);
    }
    NotificationPanel->setActive(false);
}

// notid is copied into the delayed call, because the caller's string may be gone by then. The
// mails are searched only when the delay ends, so one already destroyed by closing the panel is
// simply not found.
void NotificationManager::ClearOldNoti(const std::string& notid) {
    invoke(kClearDelay, [this, notid] {
        for (const auto& view : parent->children())
            if (auto* mail = MailBox::On(*view); mail && mail->NotId == notid)
                screen().destroy(*view);
    });
}

}  // namespace kw
