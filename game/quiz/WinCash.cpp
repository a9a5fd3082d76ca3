#include "game/quiz/WinCash.hpp"

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/model/OfflineWallet.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/model/Rewards.hpp"
#include "game/model/StageData.hpp"
#include "game/model/WalletEvents.hpp"
#include "game/net/ServerController.hpp"
#include "game/quiz/GameOverFinal.hpp"
#include "game/shell/AbbrevationUtility.hpp"
#include "game/shell/ShellTargets.hpp"
#include "game/shell/UiManager.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(WinCash);

namespace {

std::string abbreviated(int amount) {
    return AbbrevationUtility::AbbreviateNumber(amount);
}

bool inside(const View* view, const View* panel) {
    for (; view; view = view->parent())
        if (view == panel) return true;
    return false;
}
}  // namespace

Winnings WinningsOf(World& world, int prizeNo) {
    Winnings won;
    const auto* values = SelectedStageValues(world);
    if (!values) return won;
    won.coins = ValueAt(values->Q_value, prizeNo);
    for (int i = 0; i <= prizeNo; ++i)
        if (ValueAt(values->D_value, i) == 1) ++won.diamonds;
    return won;
}

WinCash::WinCash(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {
    world.setInstance<WinCash>(this);
    world.setInstance<DoublingOffer>(this);
}

WinCash::~WinCash() {
    world().clearInstance<RewardedOffer>(this);
    world().clearInstance<DoublingOffer>(this);
}

WinCash* WinCash::inst(World& world) {
    return world.instance<WinCash>();
}

void WinCash::ShowPayout(World& world, int prizeNo, bool winEffect) {
    auto* payout = inst(world);
    if (payout) {
        payout->PrizeNo = prizeNo;
        if (winEffect && payout->Wineffect) payout->Wineffect->setActive(true);
    }
    auto* shell = UiManager::inst(world);
    if (shell && shell->Wincash_Panel)
        shell->Wincash_Panel->setActive(true);
    else
        world.log().write("WinCash: the screen has no Wincash_Panel");
}

void WinCash::bind() {
    Screen& s = screen();
    Coin_txt = &s.text("Coin_txt");
    Dimond_txt = &s.text("WinDimond_txt");
    PlayBtn_txt = &s.text("PlayBtn_txt");
    Wineffect = &s.view("Wineffect");
    x2Panel = &s.view("x2Panel");
    x2Coin = &s.text("x2Coin");
    x2Diamond = &s.text("x2Diamond");
    Timer_txt = &s.text("Timer_txt");
    x2Close_btn = &s.button("x2Close_btn");
    x2_btn = &s.button("x2_btn");
    x2Paid_txt = s.find("x2Paid_txt");
    CoinBurst = s.find("CoinBurst");
    x2_btn->onClick.add([this] { Get2xReward(); });
    x2Close_btn->onClick.add([this] { x2Panel->setActive(false); });
    s.button("WinPlay_btn").onClick.add([this] { Play_btn(); });
    s.button("WinHome_btn").onClick.add([this] { RetunHome(); });
}

void WinCash::start() {
    if (auto* audio = world().instance<AudioService>()) audio->S_Play("Win");
    auto& pending = world().shared<ActionmanagmentStatics>();
    auto& record = world().shared<SpaceScreenStatics>();
    Coin_txt->setText(abbreviated(pending.Tada_C));
    Dimond_txt->setText(abbreviated(pending.Tada_D));
    startCoroutine(UiManager::EcreseAnim(world(), pending.Tada_C, kCountUp, *Coin_txt));
    startCoroutine(UiManager::EcreseAnim(world(), pending.Tada_D, kCountUp, *Dimond_txt));
    record.CoinsCounter += pending.Tada_C;
    record.DimondCounter += pending.Tada_D;

    // Started after those above on the same texts: they write last and the texts end on
    // the winnings.
    won_ = WinningsOf(world(), PrizeNo);
    startCoroutine(UiManager::EcreseAnim(world(), won_.coins, kCountUp, *Coin_txt));
    startCoroutine(UiManager::EcreseAnim(world(), won_.diamonds, kCountUp, *Dimond_txt));

    auto& stage = world().shared<LevelManuManagmentStatics>();
    if (auto* server = ServerController::inst(world()))
        server->OnUpdateUserCoinRequest(SpaceScreenStatics::UserID(world()), won_.coins,
                                        won_.diamonds, stage.CurrentExp, record.ltype, "QuizWin");
    stage.CurrentExp = 0;

    const auto* stages = world().instance<StageMenu>();
    PlayBtn_txt->setText(abbreviated(stages ? stages->SelectedEntryFee() : 0));

    // The result panel on the payout panel shows who won what.
    for (const auto& b : screen().behaviours())
        if (auto* result = dynamic_cast<GameOverFinal*>(b.get());
            result && inside(b->host(), host()))
            result->SetWinerDetail(record.UserName.value_or(""), abbreviated(won_.coins));

    if (x2Paid_txt) x2Paid_txt->setActive(false);
    if (won_.coins <= 0 && won_.diamonds <= 0) return;
    // A win: a burst of coins while the amounts count up, then the doubling offer.
    if (CoinBurst) {
        CoinBurst->setActive(true);
        CoinBurst->play("Burst");
    }
    invoke(kOfferDelay, [this] {
        if (!doubled_) x2Earing();
    });
}

void WinCash::x2Earing() {
    x2Panel->setActive(true);
    // The offer shows what the video pays: the winnings once more.
    const auto& pending = world().shared<ActionmanagmentStatics>();
    startCoroutine(UiManager::EcreseAnim(world(), pending.Tada_C + won_.coins, kCountUp, *x2Coin));
    startCoroutine(
        UiManager::EcreseAnim(world(), pending.Tada_D + won_.diamonds, kCountUp, *x2Diamond));
    Timer = kOfferSeconds;
    Timer_txt->setActive(true);
    Timer_txt->setText(std::to_string(Timer));
    x2Close_btn->setInteractable(false);
    x2_btn->setInteractable(!waiting_);
    if (timerTask_) stopTask(timerTask_);
    timerTask_ = invokeRepeating(1.0, 1.0, [this] {
        --Timer;
        if (Timer > 0) {
            Timer_txt->setText(std::to_string(Timer));
            return;
        }
        // The countdown is over: the close control ("No thanks") takes clicks.
        Timer_txt->setText("");
        Timer_txt->setActive(false);
        x2Close_btn->setInteractable(true);
        stopTask(timerTask_);
        timerTask_ = 0;
    });
}

void WinCash::Get2xReward() {
    if (doubled_ || waiting_) return;  // the server pays the doubling once per climb
    auto* admob = world().instance<RewardedVideos>();
    auto* ads = world().instance<AdService>();
    if (!admob || !ads || !admob->IsLoaded()) {
        world().log().write("WinCash: no video is ready for the doubling; the offer stays");
        return;
    }
    const auto& pending = world().shared<ActionmanagmentStatics>();
    auto& amounts = world().shared<AdmobManagerStatics>();
    amounts.Coins = 2 * pending.Tada_C + won_.coins;
    amounts.Diamonds = 2 * pending.Tada_D + won_.diamonds;
    // The offer stays until the video has paid: a video that fails or is closed early
    // leaves it as it was.
    waiting_ = true;
    x2_btn->setInteractable(false);
    world().setInstance<RewardedOffer>(this);
    ads->OnShowRewardAds(rewardkeys::Double);
}

void WinCash::VideoEndedUnpaid() {
    world().clearInstance<RewardedOffer>(this);
    if (!waiting_) return;
    waiting_ = false;
    x2_btn->setInteractable(true);
}

void WinCash::WinningsDoubled(int coins, int diamonds) {
    world().clearInstance<RewardedOffer>(this);
    if (doubled_) return;
    doubled_ = true;
    waiting_ = false;
    if (timerTask_) stopTask(timerTask_);
    timerTask_ = 0;
    x2Panel->setActive(false);
    // The panel counts up to what the climb paid in all.
    const int totalCoins = won_.coins + coins;
    const int totalDiamonds = won_.diamonds + diamonds;
    startCoroutine(CountUp(won_.coins, totalCoins, *Coin_txt));
    startCoroutine(CountUp(won_.diamonds, totalDiamonds, *Dimond_txt));
    if (x2Paid_txt) x2Paid_txt->setActive(true);
    if (CoinBurst) {
        CoinBurst->setActive(true);
        CoinBurst->play("Burst");
    }
    for (const auto& b : screen().behaviours())
        if (auto* result = dynamic_cast<GameOverFinal*>(b.get());
            result && inside(b->host(), host()))
            result->SetWinerDetail(world().shared<SpaceScreenStatics>().UserName.value_or(""),
                                   abbreviated(totalCoins));
}

Co WinCash::CountUp(int from, int to, View& text) {
    for (double elapsed = 0; elapsed < kCountUp; elapsed += world().deltaTime()) {
        text.setText(std::to_string(from + static_cast<int>((to - from) * (elapsed / kCountUp))));
        co_await NextFrame{};
    }
    text.setText(std::to_string(to));
}

void WinCash::Play_btn() {
    if (auto* stages = world().instance<StageMenu>())
        stages->Play_btn(true);
    else
        world().log().write("WinCash.Play_btn: no stage menu");
}

void WinCash::RetunHome() {
    // Back to the stages the climb came from: the offline ones offline.
    world().loadScreen(offline::IsOffline(world()) ? "Off_Level" : "Level");
}

}  // namespace kw
