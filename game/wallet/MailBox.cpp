/*
 * Binds the views of one reward mail and turns a tap on its button into a claim. Whoever creates
 * the mail fills in the texts, NotId, coin and diamond; ButtonEvent reads those three values only
 * at the tap, so they must be set before the player can reach the button. The claim starts the
 * optional effect first and then sends the request, and neither depends on the other.
 */
#include "game/wallet/MailBox.hpp"

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/net/ServerController.hpp"
#include "game/shell/CailmCoinsEffact.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(MailBox);

namespace {
View& inside(View& mail, const char* name, ViewKind kind, const std::string& screen) {
    View* v = mail.find(name);
    if (!v || v->kind() != kind) throw MissingView(screen, name, "needed by MailBox");
    return *v;
}
}  // namespace

MailBox::MailBox(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params), ClaimEffect(params.value("ClaimEffect", "")) {}

MailBox* MailBox::On(View& view) {
    // A view that belongs to no screen also gives nullptr.
    return view.screen() ? view.screen()->behaviourOn<MailBox>(view) : nullptr;
}

void MailBox::bind() {
    const std::string& s = screen().name();
    View& mail = *host();
    Title_txt = &inside(mail, "Title_txt", ViewKind::Text, s);
    Message_txt = &inside(mail, "Message_txt", ViewKind::Text, s);
    ActionButton_txt = &inside(mail, "ActionButton_txt", ViewKind::Text, s);
    RewardValue_txt = &inside(mail, "RewardValue_txt", ViewKind::Text, s);
    Notifi_icon_img = &inside(mail, "Notifi_icon_img", ViewKind::Image, s);
    Reward_img = &inside(mail, "Reward_img", ViewKind::Image, s);
    Action_btn = &inside(mail, "Action_btn", ViewKind::Button, s);
    // An empty ClaimEffect means a claim without an effect. A name without a template fails here,
    // not later at the player's tap.
    if (!ClaimEffect.empty() && !screen().hasTemplate(ClaimEffect))
        throw MissingView(s, ClaimEffect, "MailBox: the claim effect's template");
    Action_btn->onClick.add([this] { ButtonEvent(); });
}

void MailBox::ButtonEvent() {
    // One claim per mail: the server pays a reward once, and a second tap would only be
    // refused.
    Action_btn->setInteractable(false);
    if (!ClaimEffect.empty()) {
        View& fx = screen().instantiate(ClaimEffect, *host());
        fx.setScale(1, 1);
        fx.setPosition(0, 0);
        // The claim's values are handed over only if the template carries CailmCoinsEffact.
        // SendData is false there; the claim request goes out below.
        if (auto* claim = CailmCoinsEffact::On(fx)) {
            claim->IsDimonds = true;
            claim->Dimond = diamond;
            claim->SendData = false;
            claim->Popup = host();
        }
    }
    if (auto* server = ServerController::inst(world()))
        server->OnClaimNotificationRequest(NotId, coin, diamond);
}

}  // namespace kw
