#include "game/wallet/CoinsShop.hpp"

#include <optional>

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/model/SettingsKeys.hpp"
#include "game/net/ServerController.hpp"
#include "game/shell/AbbrevationUtility.hpp"
#include "game/shell/CailmCoinsEffact.hpp"
#include "game/shell/UiManager.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(CoinsShop);

namespace {

// A keyword list of decimal integers separated by "," (no blanks); nothing when any piece
// is empty or not a number.
std::optional<std::vector<int>> IntegerList(const std::string& text) {
    std::vector<int> values;
    std::size_t from = 0;
    while (true) {
        const auto comma = text.find(',', from);
        const auto piece = text.substr(from, comma == std::string::npos ? comma : comma - from);
        const auto value = piece.empty() ? std::nullopt : net::ParseInt32(piece);
        if (!value) return std::nullopt;
        values.push_back(*value);
        if (comma == std::string::npos) return values;
        from = comma + 1;
    }
}

bool online(World& world) {
    return world.settings().getString(keys::GameMode) == kOnline;
}

}  // namespace

CoinsShop::CoinsShop(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {
    world.setInstance<CoinsShop>(this);
    world.setInstance<CoinShop>(this);
}

CoinsShop::~CoinsShop() {
    world().clearInstance<CoinShop>(this);
}

CoinsShop* CoinsShop::inst(World& world) {
    return world.instance<CoinsShop>();
}

void CoinsShop::bind() {
    Screen& s = screen();
    CoinPackges.clear();
    if (auto it = params().find("offers"); it != params().end() && it->is_array()) {
        for (const auto& offer : *it) {
            Offer o;
            o.button = &s.button(offer.value("button", ""));
            o.coins = &s.text(offer.value("coins", ""));
            o.diamonds = &s.text(offer.value("diamonds", ""));
            CoinPackges.push_back(o);
        }
    }
    for (std::size_t i = 0; i < CoinPackges.size(); ++i)
        CoinPackges[i].button->onClick.add([this, i] { Packge_Btn(static_cast<int>(i)); });

    Confarm_Popup = &s.view("Confarm_Popup");
    Dimond_txt_comferm_pop = &s.text("Dimond_txt_comferm_pop");
    Coins_txt_comferm_pop = &s.text("Coins_txt_comferm_pop");
    ClaimBtn = &s.button("ClaimBtn");
    DonthaveEnough_Popup = &s.view("DonthaveEnough_Popup");
    ClaimEffact = params().value("ClaimEffact", "");
    if (!ClaimEffact.empty() && !s.hasTemplate(ClaimEffact))
        throw MissingView(s.name(), ClaimEffact, "CoinsShop: the claim effect's template");
    const std::string rewardAds = params().value("RewardAds", "");
    RewardAds = rewardAds.empty() ? nullptr : &s.button(rewardAds);
    const std::string scroll = params().value("scrollbar", "");
    scrollbar = scroll.empty() ? nullptr : &s.view(scroll);
}

void CoinsShop::onEnable() {
    if (scrollbar) scrollbar->setValue(1);
    if (RewardAds)
        RewardAds->setInteractable(SpaceScreenStatics::Record(world()).IsRewardAds == "true");
    ReadOffers();
}

void CoinsShop::ReadOffers() {
    auto& settings = world().settings();
    const auto diamonds = IntegerList(settings.getString(keywords::DimondPackge));
    const auto coinList = IntegerList(settings.getString(keywords::CoinsPackge));
    if (!diamonds || !coinList)
        world().log().write(
            "CoinsShop: the offers cannot be read from \"DimondPackge\" and "
            "\"CoinsPackge\"");
    DimondPackge = diamonds.value_or(std::vector<int>{});
    CoinsPackge = coinList.value_or(std::vector<int>{});
    for (std::size_t i = 0; i < CoinPackges.size(); ++i) {
        const bool listed = i < DimondPackge.size() && i < CoinsPackge.size() &&
                            DimondPackge[i] > 0 && CoinsPackge[i] > 0;
        CoinPackges[i].button->setActive(listed);
        if (!listed) continue;
        CoinPackges[i].coins->setText(std::to_string(CoinsPackge[i]));
        CoinPackges[i].diamonds->setText(std::to_string(DimondPackge[i]));
    }
}

// The diamonds the player sees: the server's online, the stored wallet offline.
int CoinsShop::ShownDiamonds() const {
    if (online(world())) return SpaceScreenStatics::Record(world()).DimondCounter;
    return world().settings().getInt(keys::Diamond, 0);
}

void CoinsShop::Packge_Btn(int no) {
    if (no < 0 || no >= static_cast<int>(DimondPackge.size()) ||
        no >= static_cast<int>(CoinsPackge.size()))
        return;
    if (ShownDiamonds() < DimondPackge[no]) {
        DonthaveEnough_Popup->setActive(true);
        return;
    }
    Confarm_Popup->setActive(true);
    coins = CoinsPackge[no];
    dimond = DimondPackge[no];
    Dimond_txt_comferm_pop->setText(std::to_string(dimond));
    Coins_txt_comferm_pop->setText(AbbrevationUtility::AbbreviateNumber(coins));
    ClaimBtn->onClick.clear();
    ClaimBtn->setInteractable(true);
    ClaimBtn->onClick.add([this, c = coins, d = dimond] { Conferm_Buy_btn(c, d); });
}

void CoinsShop::Conferm_Buy_btn(int coinsBought, int diamondsPaid) {
    ClaimBtn->onClick.clear();
    ClaimBtn->setInteractable(false);
    if (online(world())) {
        if (auto* server = ServerController::inst(world()))
            server->OnClickCoinPurchaseRequest(coinsBought, diamondsPaid, kBuyCoin);
        return;
    }
    auto& settings = world().settings();
    settings.setInt(keys::Coin, settings.getInt(keys::Coin, 0) + coinsBought);
    settings.setInt(keys::Diamond, settings.getInt(keys::Diamond, 0) - diamondsPaid);
    auto& record = SpaceScreenStatics::Record(world());
    record.CoinsCounter = settings.getInt(keys::Coin, 0);
    record.DimondCounter = settings.getInt(keys::Diamond, 0);
    SuccefullBuy();
}

void CoinsShop::PurchaseRefused() {
    ClaimBtn->setInteractable(true);
    Confarm_Popup->setActive(false);
    if (auto* shell = UiManager::inst(world())) shell->PrintNewData();
}

void CoinsShop::SuccefullBuy() {
    ClaimBtn->setInteractable(true);
    if (ClaimEffact.empty()) {
        Confarm_Popup->setActive(false);
        if (auto* shell = UiManager::inst(world())) shell->PrintNewData();
        return;
    }
    View& fx = screen().instantiate(ClaimEffact, *host());
    if (auto* claim = CailmCoinsEffact::On(fx)) {
        claim->IsCoins = true;
        claim->Coins = 0;
        claim->SendData = false;
        claim->Popup = Confarm_Popup;
    }
}

}  // namespace kw
