#include "game/shell/GetReaward.hpp"

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/model/Language.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/net/ServerController.hpp"
#include "game/shell/CailmCoinsEffact.hpp"
#include "game/shell/HindiLabel.hpp"
#include "game/shell/UiManager.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(GetReaward);

namespace {

std::string Param(const nlohmann::json& params, const char* name, const char* fallback) {
    const auto it = params.find(name);
    return it != params.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

View& Inside(Screen& screen, View& panel, const std::string& name) {
    View* found = panel.find(name);
    if (!found) throw MissingView(screen.name(), name, "not inside " + panel.name());
    return *found;
}

}  // namespace

GetReaward::GetReaward(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params),
      coinsEffect_(Param(params, "coinsEffect", "ClaimCoinsEffact")),
      dimondEffect_(Param(params, "dimondEffect", "ClaimDimondEffact")) {
    if (auto it = params.find("titles"); it != params.end() && it->is_object())
        for (const auto& [english, hindi] : it->items())
            if (hindi.is_string()) hindiTitles_[english] = hindi.get<std::string>();
}

void GetReaward::bind() {
    Screen& s = screen();
    Prize_text = &Inside(s, *host(), Param(params(), "prize", "Prize_text"));
    Title_text = &Inside(s, *host(), Param(params(), "title", "Title_text"));
    button = &Inside(s, *host(), Param(params(), "button", "Claim_btn"));
    for (const std::string& name : {coinsEffect_, dimondEffect_})
        if (!s.hasTemplate(name)) throw MissingView(s.name(), name, "no such template");
    button->onClick.add([this] { claim(); });
}

void GetReaward::SetTitle(const std::string& title) {
    const auto hindi = hindiTitles_.find(title);
    if (language::IsHindi(world()) && hindi != hindiTitles_.end())
        hindi::SetLabel(*Title_text, hindi->second);
    else
        Title_text->setText(title);
}

void GetReaward::onEnable() {
    Prize_text->setText(std::to_string(prize));
    auto* shell = UiManager::inst(world());
    if (IsCoinsReward && shell && shell->Ads_Coins_Panel) shell->Ads_Coins_Panel->setActive(false);
    if (IsDimondReward && shell && shell->Ads_Dimond_Panel)
        shell->Ads_Dimond_Panel->setActive(false);
    armed_ = IsCoinsReward || IsDimondReward;
    button->setInteractable(armed_);
}

void GetReaward::claim() {
    if (!armed_) return;
    if (IsCoinsReward)
        Create_CoinsClaimEffact(prize, ctype);
    else if (IsDimondReward)
        Create_DimondClaimEffact(prize);
}

void GetReaward::Create_CoinsClaimEffact(int amount, const std::string& type) {
    pay(coinsEffect_.c_str(), true, amount, type);
}

void GetReaward::Create_DimondClaimEffact(int amount) {
    pay(dimondEffect_.c_str(), false, amount, "");
}

void GetReaward::pay(const char* effectTemplate, bool coins, int amount, const std::string& type) {
    // One claim per showing: the button is unbound until the panel shows again.
    armed_ = false;
    button->setInteractable(false);
    View& fx = screen().instantiate(effectTemplate, *host());
    auto* effect = CailmCoinsEffact::On(fx);
    if (!effect) {
        // A design fault; the reward is still paid.
        world().log().write("GetReaward: the template " + std::string(effectTemplate) +
                            " carries no claim effect");
        screen().destroy(fx);
        if (auto* server = ServerController::inst(world()))
            server->OnUpdateUserCoinRequest(SpaceScreenStatics::UserID(world()), coins ? amount : 0,
                                            coins ? 0 : amount, 0,
                                            world().shared<SpaceScreenStatics>().ltype, type);
        host()->setActive(false);
        return;
    }
    effect->IsCoins = coins;
    effect->IsDimonds = !coins;
    (coins ? effect->Coins : effect->Dimond) = amount;
    effect->SendData = true;
    if (coins || !type.empty()) effect->ctype = type;
    effect->Popup = host();
}

}  // namespace kw
