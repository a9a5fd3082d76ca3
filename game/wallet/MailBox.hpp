#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "game/engine/Behaviour.hpp"

namespace kw {

// One reward mail of the notification panel (a copy of the "mailBox" template): a title, a
// message, the reward's picture and amount, and the claim button. A claim plays the claim
// effect toward the diamond counter (it hides the mail when it ends) and asks the server to
// credit the reward ("reqClaimNotification"); the server pays its own amounts, once. The
// button takes one tap.
//
// Views inside the mail: "Title_txt", "Message_txt", "RewardValue_txt" (texts),
// "Notifi_icon_img", "Reward_img" (images), the claim button "Action_btn" with its label
// "ActionButton_txt". Design parameter: "ClaimEffect", the template of the claim effect.
class MailBox : public Behaviour {
  public:
    MailBox(World& world, View* host, const nlohmann::json& params);

    // The mail of `view`, or nullptr.
    static MailBox* On(View& view);

    std::string NotId;
    int coin = 0;
    int diamond = 0;
    View* Title_txt = nullptr;
    View* Message_txt = nullptr;
    View* ActionButton_txt = nullptr;
    View* RewardValue_txt = nullptr;
    View* Notifi_icon_img = nullptr;
    View* Reward_img = nullptr;
    View* Action_btn = nullptr;
    std::string ClaimEffect;

    void ButtonEvent();

    void bind() override;
};

}  // namespace kw
