#include "game/daily/SpinWheel.hpp"

#include <cmath>

#include "game/daily/ManageDailySpinner.hpp"
#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/model/FieldReader.hpp"
#include "game/model/Language.hpp"
#include "game/model/SettingsKeys.hpp"
#include "game/shell/HindiLabel.hpp"
#include "game/shell/ShellTargets.hpp"
#include "game/shell/UiManager.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(SpinWheel);

namespace {

constexpr double kAwardDelay = 1.0;
constexpr int kRestHours = 3;
constexpr const char* kTitle = "You Win!";
constexpr const char* kChangeType = "spin";

// "a,b,c" as 32-bit whole numbers (blanks around each allowed); nothing when a piece is
// empty or not a whole number.
std::optional<std::vector<int>> IntList(const std::string& text) {
    std::vector<int> out;
    std::size_t from = 0;
    while (true) {
        const auto comma = text.find(',', from);
        const auto piece = net::ParseInt32(std::string_view(text).substr(
            from, comma == std::string::npos ? std::string::npos : comma - from));
        if (!piece) return std::nullopt;
        out.push_back(*piece);
        if (comma == std::string::npos) return out;
        from = comma + 1;
    }
}

platform::Image Picture(const nlohmann::json& params, const char* name) {
    const auto it = params.find(name);
    if (it == params.end() || !it->is_string()) return {};
    return {"asset:" + it->get<std::string>(), 0, 0};
}

void SetText(World& world, View& view, const std::string& english, const std::string& hindi) {
    if (language::IsHindi(world))
        hindi::SetLabel(view, hindi);
    else
        view.setText(english);
}

}  // namespace

SpinWheel::SpinWheel(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params),
      White_L(Picture(params, "White_L")),
      yellow_L(Picture(params, "yellow_L")),
      Red_L(Picture(params, "Red_L")) {
    if (auto it = params.find("Speeds"); it != params.end() && it->is_array())
        for (const auto& v : *it) Speeds.push_back(v.is_number_integer() ? v.get<int>() : 0);
}

void SpinWheel::bind() {
    Screen& s = screen();
    Wheel = &s.view("Wheel");
    Spin_Btn = &s.button("Spin_Btn");
    BackBtn = &s.button("BackBtn");
    Ads_Btn = &s.button("Ads_Btn");
    PopupAdsBtnTxt_txt = &s.text("PopupAdsBtnTxt_txt");
    Lights.clear();
    for (const auto& light : s.view("Lights").children()) Lights.push_back(light.get());
    Spin_Btn->onClick.add([this] { Spin_btn(); });
    BackBtn->onClick.add([this] { host()->setActive(false); });
    Ads_Btn->onClick.add([this] {
        if (auto* rest = ManageDailySpinner::inst(world())) rest->Ads_Panel->setActive(true);
    });
}

void SpinWheel::readKeywords() {
    auto& settings = world().settings();
    auto prizes = IntList(settings.getString(keywords::Spinner_Prizes));
    if (!prizes || prizes->empty()) {
        world().log().write(
            "SpinWheel: \"Spinner_Prizes\" is not a list of whole numbers; the "
            "built-in wheel is used");
        prizes = IntList(kDefaultPrizes);
    }
    auto indexes = IntList(settings.getString(keywords::Spinner_P_Index));
    std::vector<int> winnable;
    for (int i : indexes.value_or(std::vector<int>{}))
        if (i >= 0 && i < static_cast<int>(prizes->size()) && i < static_cast<int>(Speeds.size()))
            winnable.push_back(i);
    if (!indexes || winnable.empty()) {
        world().log().write(
            "SpinWheel: \"Spinner_P_Index\" names no segment of the wheel; the "
            "built-in wheel is used");
        prizes = IntList(kDefaultPrizes);
        winnable = *IntList(kDefaultIndexes);
    }
    prize = std::move(*prizes);
    PosibleIndex = std::move(winnable);
}

void SpinWheel::onEnable() {
    readKeywords();
    const std::string minutes =
        world().settings().getString(keywords::Video_Reward_SpinnerTimeDecres);
    if (View* label = Ads_Btn->child(0))
        SetText(world(), *label, " Skip " + minutes + " Minutes", " " + minutes + " मिनट घटाएँ");
    SetText(world(), *PopupAdsBtnTxt_txt,
            " Watch the Video and reduce time by " + minutes + " minutes ?",
            " वीडियो देखें और समय " + minutes + " मिनट घटाएँ?");
    spinning = false;
    awarded_ = false;
    anglePerItem = prize.empty() ? 0.0f : static_cast<float>(360 / static_cast<int>(prize.size()));
    Spin_Btn->setActive(true);
    Spin_Btn->setInteractable(true);
    Ads_Btn->setActive(false);
    const auto& segments = Wheel->children();
    for (std::size_t k = 0; k < segments.size(); ++k) {
        segments[k]->setActive(k < prize.size());
        if (k < prize.size()) segments[k]->setText(std::to_string(prize[k]));
    }
    angle_ = 0;
    speed = 0;
    Wheel->setRotation(0);
    if (lights_) stopTask(lights_);
    lights_ = invokeRepeating(kLightSeconds, kLightSeconds, [this] { advanceLights(); });
}

void SpinWheel::onDisable() {
    if (lights_) stopTask(lights_);
    lights_ = 0;
}

void SpinWheel::advanceLights() {
    for (View* light : Lights) {
        if (light->image() == White_L)
            light->setImage(yellow_L);
        else if (light->image() == yellow_L)
            light->setImage(Red_L);
        else if (light->image() == Red_L)
            light->setImage(White_L);
    }
}

void SpinWheel::Spin_btn() {
    auto* rest = ManageDailySpinner::inst(world());
    if (spinning || (rest && !rest->IsCanSpin) || PosibleIndex.empty()) return;
    spinning = true;
    awarded_ = false;
    angle_ = 0;
    Wheel->setRotation(0);
    const int j = world().random().range(0, static_cast<int>(PosibleIndex.size()));
    PackSelect = j;
    speed = static_cast<float>(Speeds[PosibleIndex[j]]);
}

void SpinWheel::AdsBtn_press() {
    if (auto* rest = ManageDailySpinner::inst(world())) rest->DecreaseTime(30);
}

int SpinWheel::SegmentAt(double angle, float anglePerItem, int segments) {
    double a = std::fmod(angle, 360.0);
    if (a < 0) a += 360.0;
    for (int k = 0; k < segments; ++k)
        if (k * double(anglePerItem) <= a && a <= (k + 1) * double(anglePerItem)) return k;
    return -1;
}

double SpinWheel::RestingAngle(int speed) {
    // Each step takes one off the speed and then turns by speed x step.
    double angle = 0;
    for (int v = speed - 1; v > 0; --v) angle += v * Scheduler::kFixedStep;
    return std::fmod(angle, 360.0);
}

void SpinWheel::fixedUpdate() {
    if (spinning) {
        if (speed > 0) {
            speed -= 1;
            angle_ = std::fmod(angle_ + speed * Scheduler::kFixedStep, 360.0);
            Wheel->setRotation(static_cast<float>(angle_));
        } else {
            speed = 0;
            if (!awarded_) {
                awarded_ = true;
                startCoroutine(
                    Award(SegmentAt(angle_, anglePerItem, static_cast<int>(prize.size()))));
            }
        }
    }
    auto* rest = ManageDailySpinner::inst(world());
    Spin_Btn->setActive(!spinning);
    Spin_Btn->setInteractable(!rest || rest->IsCanSpin);  // dimmed while the wheel rests
    BackBtn->setActive(!spinning);
    Ads_Btn->setActive(rest && rest->TimerInSpinerPanel_txt->activeInHierarchy() &&
                       rest->CanShorten());
}

void SpinWheel::update() {
    // Drawn as far into the coming step as the frame has gone.
    if (!spinning || speed <= 1) return;
    const double ahead =
        (speed - 1) * Scheduler::kFixedStep * std::clamp(world().fixedStepFraction(), 0.0, 1.0);
    Wheel->setRotation(static_cast<float>(std::fmod(angle_ + ahead, 360.0)));
}

Co SpinWheel::Award(int segment) {
    co_await Wait{kAwardDelay};
    spinning = false;
    if (segment < 0 || segment >= static_cast<int>(prize.size())) {
        world().log().write("SpinWheel: the wheel stopped beyond its last segment");
        co_return;
    }
    if (auto* shell = UiManager::inst(world()))
        shell->Coins_Reward(kTitle, prize[segment], kChangeType);
    if (auto* rest = ManageDailySpinner::inst(world())) rest->setTargetTime(kRestHours);
}

}  // namespace kw
