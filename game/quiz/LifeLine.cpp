#include "game/quiz/LifeLine.hpp"

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/model/Rewards.hpp"
#include "game/model/SettingsKeys.hpp"
#include "game/net/ServerController.hpp"
#include "game/quiz/AudionsPoll.hpp"
#include "game/quiz/ManageQue.hpp"
#include "game/quiz/MoveRightOption.hpp"
#include "game/quiz/QuestionManager.hpp"
#include "game/quiz/QuizText.hpp"
#include "game/shell/AbbrevationUtility.hpp"
#include "game/shell/ShellTargets.hpp"
#include "game/shell/UiManager.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(LifeLine);

namespace {

// Where the option rows sit, in their parent's layout units: row i at (540, y0 + dy * i).
constexpr float kRowX = 540;
constexpr float kRowY0 = -82.72f;
constexpr float kRowDy = -182.455f;

platform::Image picture(const nlohmann::json& params, const char* key) {
    const auto it = params.find(key);
    if (it == params.end() || !it->is_string()) return {};
    return {"asset:" + it->get<std::string>()};
}

}  // namespace

LifeLine::LifeLine(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {
    world.setInstance<LifeLine>(this);
    world.setInstance<LifeLineState>(this);
    world.setInstance<PaidLifelines>(this);
}

LifeLine::~LifeLine() {
    world().clearInstance<LifeLineState>(this);
    world().clearInstance<PaidLifelines>(this);
}

LifeLine* LifeLine::Instance(World& world) {
    return world.instance<LifeLine>();
}

LifeLineStatics& LifeLine::Statics(World& world) {
    return world.shared<LifeLineStatics>();
}

void LifeLine::bind() {
    Screen& s = screen();
    struct Wiring {
        Kind kind;
        const char* button;
        const char* image;
        const char* available;
        const char* used;
    };
    const Wiring wirings[] = {
        {Kind::Phone, "LifePhone", "ImgPhone", "APhone", "DPhone"},
        {Kind::Fifty, "LifeFifty", "ImgFifty", "AFifty", "DFifty"},
        {Kind::ChangeQ, "LifeChangQ", "ImgChangQ", "AChangeQ", "DChangeQ"},
        {Kind::Audience, "LifeAudience", "ImgAudience", "AAudience", "DAudience"},
    };
    for (const auto& w : wirings) {
        Button& b = at(w.kind);
        b.button = &s.button(w.button);
        b.image = &s.image(w.image);
        b.available = picture(params(), w.available);
        b.used = picture(params(), w.used);
        const Kind kind = w.kind;
        b.button->onClick.add([this, kind] { OpenChoice(kind); });
    }
    const char* bars[] = {"AudiLevel_A", "AudiLevel_B", "AudiLevel_C", "AudiLevel_D"};
    for (std::size_t i = 0; i < 4; ++i) AudiLevel[i] = &s.image(bars[i]);
    PhoneF = &s.view("PhoneF");
    PhoneFoP = &s.text("PhoneFoP");
    audip = &s.view("audip");
    Lifeline_Panel = &s.view("Lifeline_Panel");
    LifeCoin_txt = s.find("LifeCoin_txt");

    s.button("LifeCoin_btn").onClick.add([this] { payWithCoins(); });
    s.button("LifeVideo_btn").onClick.add([this] { payWithVideo(); });
    s.button("LifeClose_btn").onClick.add([this] {
        Lifeline_Panel->setActive(false);
        startClock();
    });
    s.button("PhoneClose_btn").onClick.add([this] {
        PhoneF->setActive(false);
        startClock();
    });
}

// ---- Helpers ----

bool& LifeLine::usedFlag(Kind kind) {
    auto& st = Statics(world());
    switch (kind) {
        case Kind::Phone:
            return st.isPhone;
        case Kind::Fifty:
            return st.isFifty;
        case Kind::ChangeQ:
            return st.isChQue;
        case Kind::Audience:
            break;
    }
    return st.isAudi;
}

std::optional<std::string> LifeLine::answer() const {
    const auto* q = QuestionManager::Question(world(), ManageQue::Statics(world()).QueNo);
    if (!q) return std::nullopt;
    return q->ans;
}

bool LifeLine::applies(Kind kind) {
    const auto& round = ManageQue::Statics(world());
    return !usedFlag(kind) && !round.isOptionSelect && round.isShowQ && answer().has_value();
}

void LifeLine::markUsed(Kind kind) {
    usedFlag(kind) = true;
    Button& b = at(kind);
    b.image->setImage(b.used);
    b.button->setInteractable(false);
}

void LifeLine::startClock() {
    if (auto* round = ManageQue::Instance(world())) round->Start_Counter();
}

void LifeLine::stopClock() {
    if (auto* round = ManageQue::Instance(world())) round->StopCounter();
}

bool LifeLine::isChQue() const {
    return Statics(world()).isChQue;
}

void LifeLine::SetIsAdsShow(bool paidByVideo) {
    Statics(world()).isAdsShow = paidByVideo;
}

// ---- The payment choice ----

void LifeLine::OpenChoice(Kind kind) {
    pending_ = kind;
    stopClock();
    int price = 0;
    if (LifeCoin_txt)
        LifeCoin_txt->setText(StoredInteger(world(), keywords::Lifeline_Coin, price)
                                  ? AbbrevationUtility::AbbreviateNumber(price)
                                  : "-");
    Lifeline_Panel->setActive(true);
}

void LifeLine::payWithCoins() {
    Lifeline_Panel->setActive(false);
    int price = 0;
    if (!StoredInteger(world(), keywords::Lifeline_Coin, price)) {
        startClock();  // no price: nothing is charged and nothing applies
        return;
    }
    if (world().shared<SpaceScreenStatics>().CoinsCounter < price) {
        if (auto* shell = UiManager::inst(world()); shell && shell->Ads_Coins_Panel)
            shell->Ads_Coins_Panel->setActive(true);
        startClock();
        return;
    }
    static const char* kTypes[] = {"PhoneFriend", "50:50", "ChangeQue", "Audiance"};
    Use_Lifeline(kTypes[static_cast<std::size_t>(pending_)]);
}

void LifeLine::payWithVideo() {
    Lifeline_Panel->setActive(false);
    switch (pending_) {
        case Kind::Phone:
            PhoneAFriend();
            break;
        case Kind::Fifty:
            FiftyFifty();
            break;
        case Kind::ChangeQ:
            ChangeQue();
            break;
        case Kind::Audience:
            AudiencePoll();
            break;
    }
}

// ---- Paying with a video ----

namespace {
void askForVideo(World& world, const char* lifelinekey) {
    if (auto* ads = world.instance<AdService>()) ads->OnShowRewardAds(rewardkeys::lifeline);
    world.shared<AdmobManagerStatics>().lifelinekey = lifelinekey;
}
bool videoReady(World& world) {
    auto* admob = world.instance<RewardedVideos>();
    return admob && admob->IsLoaded();
}
void play(World& world, const char* clip) {
    if (auto* audio = world.instance<AudioService>()) audio->S_Play(clip);
}
}  // namespace

void LifeLine::PhoneAFriend() {
    if (!videoReady(world())) return startClock();
    askForVideo(world(), lifelinekeys::phoneafriend);
}

void LifeLine::FiftyFifty() {
    if (!videoReady(world())) return startClock();
    play(world(), "swipe");
    askForVideo(world(), lifelinekeys::fiftyfifty);
}

void LifeLine::ChangeQue() {
    if (!videoReady(world())) return startClock();
    play(world(), "swipe");
    askForVideo(world(), lifelinekeys::changeque);
}

void LifeLine::AudiencePoll() {
    if (!videoReady(world())) return startClock();
    stopClock();
    askForVideo(world(), lifelinekeys::audiancepoll);
}

// ---- Paying with coins ----

void LifeLine::Use_Lifeline(const std::string& type) {
    int price = 0;
    if (!StoredInteger(world(), keywords::Lifeline_Coin, price)) return;
    if (auto* server = ServerController::inst(world()))
        server->OnUpdateUserCoinRequest(SpaceScreenStatics::UserID(world()), price, 0, 0,
                                        world().shared<SpaceScreenStatics>().ltype,
                                        "User Life line");
    if (type == "PhoneFriend") {
        PhoneSuccessfully();
    } else if (type == "50:50") {
        FiftySuccessfully();
    } else if (type == "ChangeQue") {
        ChangeSuccessfully();
    } else if (type == "Audiance") {
        stopClock();
        AudianceSuccessfull();
    }
}

// ---- Applying ----

void LifeLine::PhoneSuccessfully() {
    if (!applies(Kind::Phone)) return startClock();
    const std::string ans = *answer();
    PhoneF->setActive(true);
    Statics(world()).Ans = ans;
    PhoneFoP->setText(ans);
    audip->setActive(false);
    markUsed(Kind::Phone);
    stopClock();
    Statics(world()).isAdsShow = false;
}

void LifeLine::FiftySuccessfully() {
    if (!applies(Kind::Fifty)) return startClock();
    auto* round = ManageQue::Instance(world());
    Statics(world()).isAdsShow = false;
    off = 0;
    const std::string ans = *answer();
    Statics(world()).Ans = ans;
    for (int i = 0; i < 4 && round; ++i) {
        View& text = round->OptionText(i);
        if (text.text() == ans || off > 1) continue;
        world().log().write(text.name());
        // The removed option can no longer be chosen while it slides away.
        round->OptionButton(i).setInteractable(false);
        if (View* row = text.parent() ? text.parent()->parent() : nullptr)
            if (auto* slide = MoveRightOption::On(*row)) slide->Slide(off == 1);
        ++off;
    }
    Statics(world()).isFifty = true;
    startClock();
    markUsed(Kind::Fifty);
}

void LifeLine::ChangeSuccessfully() {
    if (!applies(Kind::ChangeQ)) return startClock();
    Statics(world()).isAdsShow = false;
    ReSetOption();
    Statics(world()).isChQue = true;
    ++ManageQue::Statics(world()).QueNo;
    if (auto* round = ManageQue::Instance(world())) round->LoadQue();
    markUsed(Kind::ChangeQ);
}

void LifeLine::AudianceSuccessfull() {
    if (!applies(Kind::Audience)) return startClock();
    stopClock();
    const std::string ans = *answer();
    Statics(world()).Ans = ans;
    world().log().write("Ans = " + ans);
    auto* round = ManageQue::Instance(world());
    auto* poll = AudionsPoll::On(*audip);
    for (std::size_t i = 0; i < 4; ++i) {
        const bool right = round && round->OptionText(static_cast<int>(i)).text() == ans;
        const float v =
            right ? world().random().range(0.6f, 0.95f) : world().random().range(0.0f, 0.5f);
        if (View* label = AudiLevel[i]->child(0)) label->setText(PollLabel(v));
        if (poll) poll->Values[i] = v;
    }
    audip->setActive(true);
    markUsed(Kind::Audience);
    Statics(world()).isAdsShow = false;
}

// ---- The bar ----

void LifeLine::ResetLifeLine() {
    auto& st = Statics(world());
    st.isPhone = st.isFifty = st.isChQue = st.isAudi = false;
    audip->setActive(false);
    PhoneF->setActive(false);
    for (Button& b : buttons_) {
        b.image->setImage(b.available);
        b.button->setInteractable(true);
    }
}

void LifeLine::Desable_LifeLine() {
    for (Button& b : buttons_) b.button->setInteractable(false);
}

void LifeLine::Active_LifeLine() {
    for (Button& b : buttons_) b.button->setInteractable(true);
}

void LifeLine::EnableUnused() {
    for (Kind kind : {Kind::Phone, Kind::Fifty, Kind::ChangeQ, Kind::Audience})
        at(kind).button->setInteractable(!usedFlag(kind));
}

void LifeLine::ShowOptionTexts() {
    if (auto* round = ManageQue::Instance(world()))
        for (int i = 0; i < 4; ++i) {
            round->OptionText(i).setActive(true);
            round->OptionLabel(i).setActive(true);
        }
}

void LifeLine::ReSetOption() {
    auto* round = ManageQue::Instance(world());
    if (!round) return;
    for (int i = 0; i < 4; ++i)
        if (View* row = round->OptionButton(i).parent())
            row->setPosition(kRowX, kRowY0 + kRowDy * static_cast<float>(i));
}

}  // namespace kw
