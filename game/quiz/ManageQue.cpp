#include "game/quiz/ManageQue.hpp"

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/model/Rewards.hpp"
#include "game/model/SettingsKeys.hpp"
#include "game/model/StageData.hpp"
#include "game/quiz/LifeLine.hpp"
#include "game/quiz/MoveRightOption.hpp"
#include "game/quiz/QuestionManager.hpp"
#include "game/quiz/QuizText.hpp"
#include "game/quiz/ReviveGame.hpp"
#include "game/quiz/WinCash.hpp"
#include "game/shell/ShellTargets.hpp"
#include "game/shell/UiManager.hpp"
#include "protocol/ClimbTiming.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(ManageQue);

namespace {

constexpr int kDefaultTimeLimit = 30;
constexpr int kExtraSeconds = 15;
constexpr int kTopStep = timing::kTopStep;
constexpr const char* kBlack = "#000000FF";
constexpr const char* kWhite = "#FFFFFFFF";

std::array<std::string, 4> names(const nlohmann::json& params, const char* key,
                                 std::array<std::string, 4> fallback) {
    const auto it = params.find(key);
    if (it == params.end() || !it->is_array() || it->size() != 4) return fallback;
    for (std::size_t i = 0; i < 4; ++i) fallback[i] = (*it)[i].get<std::string>();
    return fallback;
}

platform::Image picture(const nlohmann::json& params, const char* key) {
    const auto it = params.find(key);
    if (it == params.end() || !it->is_string()) return {};
    return {"asset:" + it->get<std::string>()};
}

}  // namespace

ManageQue::ManageQue(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {
    world.setInstance<ManageQue>(this);
    world.setInstance<QuestionRound>(this);
    world.setInstance<QuestionClock>(this);
    world.setInstance<ReportableQuestion>(this);
}

ManageQue::~ManageQue() {
    world().clearInstance<QuestionRound>(this);
    world().clearInstance<QuestionClock>(this);
    world().clearInstance<ReportableQuestion>(this);
}

ManageQue* ManageQue::Instance(World& world) {
    return world.instance<ManageQue>();
}

ManageQueStatics& ManageQue::Statics(World& world) {
    return world.shared<ManageQueStatics>();
}

void ManageQue::bind() {
    Screen& s = screen();
    const auto buttons = names(params(), "Optn", {"Optn_A", "Optn_B", "Optn_C", "Optn_D"});
    const auto texts = names(params(), "OptnText", {"OptionA", "OptionB", "OptionC", "OptionD"});
    const auto labels = names(params(), "OText", {"OText_A", "OText_B", "OText_C", "OText_D"});
    for (std::size_t i = 0; i < 4; ++i) {
        optn_[i] = &s.button(buttons[i]);
        optnText_[i] = &s.text(texts[i]);
        oText_[i] = &s.text(labels[i]);
        const int num = static_cast<int>(i);
        optn_[i]->onClick.add([this, num] { SelectOption(num); });
    }
    Quetion = &s.text("Quetion");
    txt_Ans = &s.text("txt_Ans");
    Q_Value = &s.text("Q_Value");
    CounterText = &s.text("CounterText");
    Counter_slider = &s.slider("Counter_slider");
    timer = &s.view("timer");
    AddTimePanel = &s.view("AddTimePanel");
    AllText = &s.view("AllText");
    Bg = &s.image("Bg");
    QuePic = s.find("QuePic");
    NorQue = picture(params(), "NorQue");
    SelectQue = picture(params(), "SelectQue");
    RightQue = picture(params(), "RightQue");
    WrongQue = picture(params(), "WrongQue");

    // The extra-time offer: watch a video, or decline and end the climb.
    s.button("AddTime_Watch_btn").onClick.add([this] { GetExtraTime(true); });
    s.button("AddTime_Close_btn").onClick.add([this] { Close_extra_time_panel(); });
}

void ManageQue::start() {
    if (auto* analytics = world().platform().analytics)
        analytics->logEvent("level_start", {{"method", "Play_Quiz"}});
    if (auto* ads = world().instance<AdService>()) ads->OnHideBannerAds();
    // The stage's background picture: its loader starts when its view is first shown.
    for (const auto& b : screen().behaviours())
        if (b->host() == Bg)
            if (auto* loader = dynamic_cast<PictureView*>(b.get()))
                loader->SetUrl(SelectedStagePic(world()));
    Bg->setActive(true);
    if (auto* shell = UiManager::inst(world()); shell && shell->dhanalay_Panel)
        shell->dhanalay_Panel->setActive(false);
    ResetOption();
}

// ---- State ----

int ManageQue::TimeLimit() const {
    int limit = kDefaultTimeLimit;
    if (!StoredInteger(world(), keywords::RoundQuestionTimeLimit, limit) || limit <= 0)
        limit = kDefaultTimeLimit;
    return limit;
}

int ManageQue::Step() const {
    const int queNo = Statics(world()).QueNo;
    const auto* lifelines = world().instance<LifeLineState>();
    return lifelines && lifelines->isChQue() ? queNo - 1 : queNo;
}

int ManageQue::QueNo() const {
    return Statics(world()).QueNo;
}
bool ManageQue::RevivePopupShow() const {
    return Statics(world()).RevivePopupShow;
}
void ManageQue::SetRevivePopupShow(bool shown) {
    Statics(world()).RevivePopupShow = shown;
}

void ManageQue::playSound(const std::string& clip) {
    if (auto* audio = world().instance<AudioService>()) audio->S_Play(clip);
}
void ManageQue::playMusic(const std::string& clip) {
    if (auto* audio = world().instance<AudioService>()) audio->M_Play(clip);
}
void ManageQue::stopClip(const std::string& clip) {
    if (auto* audio = world().instance<AudioService>()) audio->Stop(clip);
}

// ---- A new climb ----

void ManageQue::ResetOption() {
    auto& st = Statics(world());
    st.QueNo = 0;
    counterTime = 0;
    st.RevivePopupShow = false;
    // A new climb starts with the extra time available (the flag is class-wide and would
    // otherwise carry over from the last question of the previous climb).
    st.IsGetTime = false;
    shownId_.clear();
    world().log().write("<color=red>Reset Option             QueNo = </color>" +
                        std::to_string(st.QueNo));
    for (View* button : optn_) {
        button->setImage(NorQue);
        button->setInteractable(true);
    }
    st.isOptionSelect = true;
    if (auto* lifelines = LifeLine::Instance(world())) lifelines->ResetLifeLine();
}

// ---- Loading a question ----

void ManageQue::LoadQue() {
    try {
        loadQuestion();
    } catch (const std::exception& e) {
        // The screen stays as far as it got.
        world().log().write(std::string("LoadQue: ") + e.what());
    }
}

void ManageQue::loadQuestion() {
    auto& st = Statics(world());
    stopClip("mainmanu_bg");
    playMusic("qui_bg");

    // Hidden and shown again, so that their appearance replays.
    Quetion->setActive(false);
    Quetion->setActive(true);
    for (View* text : optnText_) {
        text->setActive(false);
        text->setActive(true);
    }

    auto* lifelines = LifeLine::Instance(world());
    for (View* button : optn_) {
        button->setInteractable(true);
        button->setImage(NorQue);
        if (View* row = button->parent())
            if (auto* slide = MoveRightOption::On(*row)) slide->Halt();
    }
    if (lifelines) lifelines->ReSetOption();
    for (View* button : optn_)
        if (View* row = button->parent()) row->setActive(true);

    const int step = Step();
    const auto* values = SelectedStageValues(world());
    if (!values || step < 0 || step >= static_cast<int>(values->Q_value.size()))
        throw std::out_of_range("no prize for step " + std::to_string(step));
    Q_Value->setText(std::to_string(values->Q_value[static_cast<std::size_t>(step)]));

    st.isShowQ = true;
    if (auto* shell = UiManager::inst(world()); shell && shell->Warning_Panel)
        shell->Warning_Panel->setActive(false);
    Quetion->play("Question_Show");
    StopCounter();

    if (lifelines) lifelines->ShowOptionTexts();

    const Questionbank* q = QuestionManager::Question(world(), st.QueNo);
    world().log().write("<color=red>QueNo = </color>" + std::to_string(st.QueNo));
    if (!q) throw std::out_of_range("the bank has no question " + std::to_string(st.QueNo));
    world().log().write("<color=green> ANS = " + q->ans + "</color>");
    Quetion->setText(WithoutReplacementChar(q->que));
    shownId_ = q->id;
    const std::array<const std::string*, 4> options = {&q->options1, &q->options2, &q->options3,
                                                       &q->options4};
    for (std::size_t i = 0; i < 4; ++i) {
        tmpOption[i] = WithoutReplacementChar(*options[i]);
        optnText_[i]->setText(tmpOption[i]);
    }
    st.Ans = WithoutReplacementChar(q->ans);
    txt_Ans->setText(st.Ans);
    loadPicture(q->type == "text" ? std::string() : q->que);

    const int limit = TimeLimit();
    counterTime = limit + 1;
    Counter_slider->setRange(0, static_cast<float>(limit));
    Counter_slider->setValue(static_cast<float>(limit));

    stopClip("countdowun");
    Start_Counter();
    st.isOptionSelect = false;
    if (lifelines) lifelines->EnableUnused();
}

void ManageQue::loadPicture(const std::string& url) {
    if (!QuePic) return;
    const int expected = ++pictureRequest_;
    QuePic->setImage(platform::Image{});
    QuePic->setActive(!url.empty());
    auto* http = world().platform().http;
    if (url.empty() || !http) return;
    http->getImage(url, whileAlive([this, expected](std::optional<platform::Image> image) {
                       if (pictureRequest_ != expected || !image)
                           return;  // another question's picture
                       QuePic->setImage(*image);
                   }));
}

// ---- The clock ----

bool ManageQue::ClockRunning() const {
    return counterTask_ != 0 && world().scheduler().pending(counterTask_);
}

void ManageQue::Start_Counter() {
    atEndOfFrame([this] { startClockNow(); });
}

void ManageQue::StopCounter() {
    atEndOfFrame([this] { stopClockNow(); });
}

void ManageQue::startClockNow() {
    const auto& st = Statics(world());
    if (ClockRunning()) return;  // one clock at a time
    if (st.isOptionSelect || !st.isShowQ || counterTime <= 0) {
        // No question is waiting for an answer: the clock stays stopped. After a lost
        // answer this is the revive video closing unpaid.
        if (auto* revive = ReviveGame::inst(world()); revive && revive->waitingForVideo())
            revive->VideoClosedUnpaid();
        return;
    }
    playSound("countdowun");
    Counter();
    ChangSliderValue();
    counterTask_ = invokeRepeating(1.0, 1.0, [this] { Counter(); });
    sliderTask_ = invokeRepeating(1.0, 1.0, [this] { ChangSliderValue(); });
}

void ManageQue::stopClockNow() {
    if (auto* audio = world().instance<AudioService>()) audio->S_Pause("countdowun");
    if (counterTask_) stopTask(counterTask_);
    if (sliderTask_) stopTask(sliderTask_);
    counterTask_ = sliderTask_ = 0;
}

void ManageQue::Counter() {
    timer->setActive(true);
    --counterTime;
    CounterText->setText(std::to_string(counterTime));
    if (counterTime == 0) {
        StopCounter();
        if (Statics(world()).IsGetTime)
            Close_extra_time_panel();
        else
            AddTimePanel->setActive(true);
    } else if (counterTime >= 1 && counterTime <= 3) {
        if (auto* shell = UiManager::inst(world()); shell && shell->Warning_Panel)
            shell->Warning_Panel->setActive(true);
    }
}

void ManageQue::ChangSliderValue() {
    Counter_slider->setActive(true);
    Counter_slider->setValue(Counter_slider->value() - 1);
}

// ---- Extra time ----

void ManageQue::GetExtraTime(bool isWatch) {
    if (!isWatch) return;
    if (auto* ads = world().instance<AdService>())
        ads->OnShowRewardAds(rewardkeys::Add_Time);
    else
        world().log().write("ManageQue: no ad service for the extra time");
}

void ManageQue::AddExtraTime() {
    Statics(world()).IsGetTime = true;
    counterTime += kExtraSeconds;
    AddTimePanel->setActive(false);
    Start_Counter();
}

void ManageQue::Close_extra_time_panel() {
    stopClip("qui_bg");
    Statics(world()).isOptionSelect = true;
    if (auto* shell = UiManager::inst(world())) shell->GameOver();
    AddTimePanel->setActive(false);
}

// ---- Choosing and checking ----

void ManageQue::SelectOption(int num) {
    auto& st = Statics(world());
    if (st.isOptionSelect || num < 0 || num > 3) return;
    if (auto* lifelines = LifeLine::Instance(world())) lifelines->Desable_LifeLine();
    stopClip("countdowun");
    playSound("opabtionselect");
    if (auto* shell = UiManager::inst(world()); shell && shell->Warning_Panel)
        shell->Warning_Panel->setActive(false);
    st.isShowQ = false;
    st.isOptionSelect = true;
    checkAn = num;
    OptionButton(num).setImage(SelectQue);
    OptionText(num).setColor(kBlack);
    OptionLabel(num).setColor(kBlack);
    startCoroutine(AnswerCheck());
}

Co ManageQue::AnswerCheck() {
    world().log().write("<color=green>CheckAns</color>");
    StopCounter();
    co_await Wait{timing::kAnswerCheckSeconds};
    auto& st = Statics(world());
    stopClip("qui_bg");
    OptionText(checkAn).setColor(kWhite);
    OptionLabel(checkAn).setColor(kWhite);

    const bool english = IsEnglish(world());
    const bool right = english ? OptionText(checkAn).text() == txt_Ans->text()
                               : tmpOption[static_cast<std::size_t>(checkAn)] == st.Ans;
    if (!right) {
        OptionButton(checkAn).setImage(WrongQue);
        startCoroutine(Reveal());
        if (auto* shell = UiManager::inst(world())) shell->GameOver();
        co_return;
    }

    playSound("rightans");
    const int step = Step();
    auto& stage = world().shared<LevelManuManagmentStatics>();
    if (const auto* values = SelectedStageValues(world()))
        stage.CurrentExp += ValueAt(values->E_value, step);
    world().log().write(
        (english ? "<color=blue> CurrentExp :</color>  " : "<color=blue> CurrentExp :</color>") +
        std::to_string(stage.CurrentExp));
    OptionButton(checkAn).setImage(RightQue);
    if (step >= kTopStep) {
        WinCash::ShowPayout(world(), kTopStep, true);
        co_return;
    }
    co_await Wait{timing::kRightMarkSeconds};
    startCoroutine(Advance());
    const int queNo = st.QueNo;
    if (english && (queNo == 3 || queNo == 6 || queNo == 9 || queNo == 12))
        if (auto* shell = UiManager::inst(world())) shell->ShowFullScreenAds();
}

Co ManageQue::Advance() {
    co_await Wait{timing::kAdvanceSeconds};
    auto& st = Statics(world());
    ++st.QueNo;
    st.IsGetTime = false;
    if (auto* shell = UiManager::inst(world()); shell && shell->dhanalay_Panel)
        shell->dhanalay_Panel->setActive(true);
}

Co ManageQue::Reveal() {
    co_await NextFrame{};
    playSound("wrongans");
    const Questionbank* q = QuestionManager::Question(world(), Statics(world()).QueNo);
    if (!q) co_return;
    const std::string answer = q->ans;  // as received
    for (int i = 0; i < 4; ++i) {
        if (OptionText(i).text() != answer) continue;
        View& button = OptionButton(i);
        for (const platform::Image* image : {&RightQue, &NorQue, &RightQue, &NorQue}) {
            button.setImage(*image);
            co_await Wait{0.2};
        }
        button.setImage(RightQue);
    }
}

// ---- Leaving the question ----

void ManageQue::Skip_Quetion() {
    if (auto* shell = UiManager::inst(world()); shell && shell->Over_panel)
        shell->Over_panel->setActive(false);
    startCoroutine(Advance());
}

void ManageQue::QuitBtn_press() {
    StopCounter();
    WinCash::ShowPayout(world(), Step() - 1);
}

}  // namespace kw
