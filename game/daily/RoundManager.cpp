/*
 * Runs a quiz round as a chain of clip events, delayed calls and timeouts. start() copies the bank
 * and plays the opening clip, whose event shows a question through LoadQuestion(). SelectOption()
 * judges an answer and schedules NextQuestion(); a call to NextQuestion() with the question still
 * open counts it as missed. After the last question finish() fills the win panel, and MainManu()
 * pays and leaves. OptionSelected locks the options between questions, finished_ closes the round
 * and paid_ lets one payout through.
 */
#include "game/daily/RoundManager.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/daily/DailyText.hpp"
#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/model/Rewards.hpp"
#include "game/model/SettingsKeys.hpp"
#include "game/net/ServerController.hpp"
#include "game/shell/CailmCoinsEffact.hpp"
#include "game/shell/ShellTargets.hpp"
#include "game/shell/TimerManager.hpp"
#include "game/shell/UiManager.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(RoundManager);

namespace {

constexpr const char* kOpenClip = "RoundGamePlay_Open";
constexpr const char* kNextClip = "RoundGamePlay_Option&Question_Next";
constexpr const char* kWhite = "#FFFFFF";
constexpr const char* kChangeType = "RoundManager";
constexpr double kRightPause = 0.5;
// Outlasts the blink of the right option: five steps of 0.2 seconds take one of these three
// seconds, leaving about two to read the answer.
constexpr double kWrongPause = 3.0;
constexpr double kBlinkStep = 0.2;
constexpr double kLeaveDelay = 1.0;

std::string colourParam(const nlohmann::json& params, const char* name, const char* fallback) {
    const auto it = params.find(name);
    // A parameter of another type than string gives the fallback too, as get() would throw on it.
    return it != params.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

void hideBanner(World& world) {
    if (auto* ads = world.instance<AdService>()) ads->OnHideBannerAds();
}

void showFullScreenAd(World& world) {
    if (auto* shell = UiManager::inst(world)) shell->ShowFullScreenAds();
}

void loadLevel(World& world, const std::string& name) {
    if (auto* shell = UiManager::inst(world))
        shell->LoadLevel(name);
    else
        world.loadScreen(name);
}

void stopSound(World& world, const char* clip) {
    if (auto* audio = world.instance<AudioService>()) audio->Stop(clip);
}

}  // namespace

RoundManager::RoundManager(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params),
      RightColor(colourParam(params, "RightColor", "#2FBF71")),
      WrongColor(colourParam(params, "WrongColor", "#E5484D")),
      NormalFontColor(colourParam(params, "NormalFontColor", "#1B1446")),
      NormalColor(colourParam(params, "NormalColor", kWhite)),
      MissedColor(colourParam(params, "MissedColor", "#8C86B0")) {
    world.setInstance<RoundManager>(this);
    // Registered under both interfaces as well, so that code paying or timing out the round can
    // reach it without knowing this class.
    world.setInstance<DailyRoundPayout>(this);
    world.setInstance<DailyRoundTimeout>(this);
}

RoundManager::~RoundManager() {
    world().clearInstance<DailyRoundPayout>(this);
    world().clearInstance<DailyRoundTimeout>(this);
}

RoundManager* RoundManager::inst(World& world) {
    return world.instance<RoundManager>();
}

int RoundManager::RoundQueCoins(World& world) {
    const auto stored = daily::KeywordInteger(world, keywords::Round_Que_Coins);
    // Zero is kept as a valid price, while a negative value gives the default. At a price of zero
    // finish() shows 0 coins and disables the double button.
    return stored && *stored >= 0 ? *stored : kDefaultCoins;
}

void RoundManager::bind() {
    Screen& s = screen();
    dots_.clear();
    for (int i = 0; i < kQuestions; ++i) dots_.push_back(&s.image("Dot_" + std::to_string(i)));
    for (int i = 0; i < 4; ++i) {
        options_[i] = &s.button("Option_" + std::to_string(i));
        optionTexts_[i] = &s.text("Option_txt_" + std::to_string(i));
        // The index is captured by value and means the same place in options_, optionTexts_ and
        // TempAns, which is how SelectOption() finds the tapped text.
        options_[i]->onClick.add([this, i] { SelectOption(i); });
    }
    Question_txt = &s.text("Question_txt");
    Question_img = &s.image("Question_img");
    Win_panel = &s.view("Win_panel");
    TotaleWrongAns_txt = &s.text("TotaleWrongAns_txt");
    TotaleRightAns_txt = &s.text("TotaleRightAns_txt");
    TotaleMissedQuestion_txt = &s.text("TotaleMissedQuestion_txt");
    WinCoins_txt = &s.text("WinCoins_txt");
    QuitPanel = &s.view("QuitPanel");
    s.button("WinClaim_btn").onClick.add([this] { MainManu(1); });
    s.button("WinDouble_btn").onClick.add([this] { Double_Reward(); });
    s.button("Back_btn").onClick.add([this] { OnBackBtnClick(); });
    s.button("QuitYes_btn").onClick.add([this] { OnBackYes(); });
    s.button("QuitNo_btn").onClick.add([this] { OnBackNo(); });
    // Checked while binding, so a missing template stops the screen here and not when the player
    // claims the coins.
    if (!s.hasTemplate("ClaimCoinsEffact"))
        throw MissingView(s.name(), "ClaimCoinsEffact", "no such template");
    host()->onClipEvent.add([this](const std::string& event) {
        if (event == "LoadQuestion")
            LoadQuestion();
        else if (event == "TimerActive")
            TimerActive();
        else if (event == "TimerDeactive")
            TimerDeactive();
    });
}

void RoundManager::start() {
    if (auto* analytics = world().platform().analytics)
        analytics->logEvent("level_start", {{"method", "Daily_Round"}});
    const auto& bank = SpaceScreenStatics::Record(world()).dailyquestionbank;
    // bank_ is a copy, so a change to the player record during the round cannot shift the
    // questions or roundLength(). A record without a bank gives an empty one, and the round goes
    // straight to finish().
    bank_ = bank.value_or(std::vector<Dailyquestionbank>{});
    if (static_cast<int>(bank_.size()) < kQuestions)
        world().log().write("RoundManager: the daily bank holds " + std::to_string(bank_.size()) +
                            " questions; the round ends after them");
    // Nothing may be answered before the first question shows.
    OptionSelected = true;
    if (roundLength() == 0) {
        finish();
        return;
    }
    // When play() returns false no clip will send the "LoadQuestion" event, so the question is
    // loaded directly; otherwise the options would stay locked.
    if (!host()->play(kOpenClip)) LoadQuestion();
}

void RoundManager::update() {
    // The device back key asks before leaving, as the back button does.
    if (world().backReleased() && !finished_) OnBackBtnClick();
}

int RoundManager::roundLength() const {
    // A bank of 12 gives a round of 12 and a bank of 50 a round of 20, so QuestionNumber stays a
    // valid index for both bank_ and dots_ while a question is open.
    return std::min<int>(kQuestions, static_cast<int>(bank_.size()));
}

void RoundManager::colourOption(int index, const std::string& background) {
    options_[index]->setColor(background);
    optionTexts_[index]->setColor(kWhite);
}

void RoundManager::colourDot(int index, const std::string& colour) {
    if (index < 0 || index >= static_cast<int>(dots_.size())) return;
    dots_[index]->setColor(colour);
    if (View* label = dots_[index]->child(0)) label->setColor(kWhite);
}

void RoundManager::LoadQuestion() {
    if (finished_ || QuestionNumber >= roundLength()) return;
    OptionSelected = false;
    // A blink still running from the last question would repaint an option after the colours are
    // reset below.
    if (blink_) stopTask(blink_);
    blink_ = 0;
    for (int i = 0; i < 4; ++i) {
        options_[i]->setColor(NormalColor);
        optionTexts_[i]->setColor(NormalFontColor);
    }
    if (auto* clock = TimerManager::inst(world())) clock->StartTimer();
    for (int i = 0; i < static_cast<int>(dots_.size()); ++i) {
        const float scale = i == QuestionNumber ? 1.5f : 1.0f;
        dots_[i]->setScale(scale, scale);
    }
    const Dailyquestionbank& q = bank_[QuestionNumber];
    // Set for text questions too, so that a picture asked for by an earlier question fails the
    // check in the callback.
    picture_ = QuestionNumber;
    if (q.type == "text") {
        Question_txt->setText(daily::WithoutReplacementChar(q.que));
        Question_txt->setActive(true);
        Question_img->setActive(false);
    } else {
        // Clears the former picture, which would otherwise stand beside the new options until the
        // download ends, or throughout if it fails.
        Question_img->setImage(platform::Image{});
        Question_img->setActive(true);
        Question_txt->setActive(false);
        if (auto* http = world().platform().http) {
            const int number = QuestionNumber;
            http->getImage(q.que, whileAlive([this, number](std::optional<platform::Image> pic) {
                               // A picture of a question already left is not shown.
                               if (!pic || pic->empty() || picture_ != number) return;
                               Question_img->setImage(*pic);
                           }));
        }
    }
    const std::array<const std::string*, 4> texts = {&q.options1, &q.options2, &q.options3,
                                                     &q.options4};
    for (int k = 0; k < 4; ++k) {
        TempAns[k] = daily::WithoutReplacementChar(*texts[k]);
        optionTexts_[k]->setText(TempAns[k]);
    }
    // The answer gets the same cleaning as the options because SelectOption() compares them
    // exactly; a stray character on one side would make the right option count as wrong.
    ans_ = daily::WithoutReplacementChar(q.ans);
    world().log().write("<color=green> ANS = " + ans_ + "</color>");
}

void RoundManager::SelectOption(int No) {
    if (OptionSelected || finished_ || No < 0 || No > 3) return;
    if (auto* clock = TimerManager::inst(world())) clock->StopTimer();
    OptionSelected = true;
    if (TempAns[No] == ans_) {
        ++RightAns;
        colourOption(No, RightColor);
        colourDot(QuestionNumber, RightColor);
        NextQueTime = kRightPause;
    } else {
        ++WrongAns;
        colourOption(No, WrongColor);
        colourDot(QuestionNumber, WrongColor);
        // The answer may match none of the options; then nothing blinks and whichever is tapped
        // counts as wrong. If two options match it, either counts as right, and after a wrong tap
        // the first one blinks.
        const auto right = std::find(TempAns.begin(), TempAns.end(), ans_);
        if (right != TempAns.end())
            blink_ = startCoroutine(Blink(static_cast<int>(right - TempAns.begin())));
        NextQueTime = kWrongPause;
    }
    if (next_) stopTask(next_);
    next_ = invoke(NextQueTime, [this] {
        // Cleared before NextQuestion() runs, so that a later answer does not try to stop a task
        // that has already fired.
        next_ = 0;
        NextQuestion();
    });
}

Co RoundManager::Blink(int index) {
    for (int step = 0; step < 5; ++step) {
        co_await Wait{kBlinkStep};
        // Steps 0, 2 and 4 paint the right colour and steps 1 and 3 the font colour, so the option
        // ends in the right colour.
        colourOption(index, step % 2 == 0 ? RightColor : NormalFontColor);
    }
    blink_ = 0;
}

void RoundManager::NextQuestion() {
    if (finished_) return;
    // Read before the lock below overwrites it: this flag alone tells the call scheduled by an
    // answer from one that comes while the question is open.
    const bool answered = OptionSelected;
    // No answer counts for the question left while the next one comes in.
    OptionSelected = true;
    if (!answered) {
        ++MissedQue;
        colourDot(QuestionNumber, MissedColor);
    }
    // Moves on only after the dot is coloured, since colourDot() needs the number of the question
    // being left.
    ++QuestionNumber;
    if (QuestionNumber < roundLength()) {
        if (!host()->play(kNextClip)) LoadQuestion();
        return;
    }
    finish();
}

void RoundManager::TimerActive() {
    if (auto* clock = TimerManager::inst(world())) clock->ReStartTimer();
}

void RoundManager::TimerDeactive() {
    if (auto* clock = TimerManager::inst(world()))
        if (clock->host()) clock->host()->play("Disable");
}

void RoundManager::finish() {
    finished_ = true;
    OptionSelected = true;
    if (auto* clock = TimerManager::inst(world())) clock->StopTimer();
    TotaleWrongAns_txt->setText(std::to_string(WrongAns));
    TotaleRightAns_txt->setText(std::to_string(RightAns));
    TotaleMissedQuestion_txt->setText(std::to_string(MissedQue));
    // Widened before multiplying, as a large keyword value times 20 can exceed an int. With 14
    // right answers at 10 coins this is 140.
    const std::int64_t base = std::int64_t{RightAns} * RoundQueCoins(world());
    WinCoins_txt->setText(std::to_string(base));
    // Doubling nothing is not offered.
    screen().button("WinDouble_btn").setInteractable(base > 0);
    stopSound(world(), "countdowun");
    // The round runs on beneath the quit question, so it can end while that panel is open; hiding
    // it leaves the win panel uncovered.
    QuitPanel->setActive(false);
    Win_panel->setActive(true);
}

void RoundManager::MainManu(int count) {
    if (paid_ || !finished_) return;  // once per round, and only once it is over
    paid_ = true;
    const std::int64_t base = std::int64_t{RightAns} * RoundQueCoins(world());
    // The product is capped at the largest int because Coins receives an int. A base of 140 with a
    // count of 2 pays 280.
    const auto prize =
        static_cast<int>(std::min<std::int64_t>(base * count, std::numeric_limits<int>::max()));
    if (prize > 0) {
        View& fx = screen().instantiate("ClaimCoinsEffact", *host());
        if (auto* claim = CailmCoinsEffact::On(fx)) {
            claim->Coins = prize;
            claim->IsCoins = true;
            claim->SendData = true;
            claim->Popup = host();
            claim->ctype = kChangeType;
        }
    }
    // With coins due, leaving waits one second so that the claim effect gets time on this screen
    // before "Level" replaces it. Without coins it leaves at once.
    if (base >= 1) {
        startCoroutine(LeaveAfterPayout(true));
        return;
    }
    hideBanner(world());
    if (count == 1) showFullScreenAd(world());
    loadLevel(world(), "Level");
}

Co RoundManager::LeaveAfterPayout(bool withAd) {
    co_await Wait{kLeaveDelay};
    hideBanner(world());
    if (withAd) showFullScreenAd(world());
    loadLevel(world(), "Level");
}

void RoundManager::Double_Reward() {
    // paid_ is only tested here, not set, so the plain claim stays open if the video ends without
    // a payout.
    if (paid_ || !finished_) return;
    if (auto* ads = world().instance<AdService>())
        ads->OnShowRewardAds(rewardkeys::DoubleRound);
    else
        world().log().write("RoundManager: no ad service for the doubled reward");
}

void RoundManager::OnBackBtnClick() {
    if (finished_) return;
    // Neither the clock nor a scheduled NextQuestion() is stopped here, so thinking about leaving
    // costs question time.
    QuitPanel->setActive(true);
}

void RoundManager::OnBackYes() {
    leave();
}

void RoundManager::OnBackNo() {
    QuitPanel->setActive(false);
}

void RoundManager::leave() {
    stopSound(world(), "countdowun");
    if (auto* clock = TimerManager::inst(world())) clock->StopTimer();
    hideBanner(world());
    showFullScreenAd(world());
    loadLevel(world(), "Level");
}

}  // namespace kw
