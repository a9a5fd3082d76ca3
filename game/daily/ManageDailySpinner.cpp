/*
 * Keeps the wheel's rest as two stored times, the win and the end, and derives the rest from them.
 * setTargetTime() writes both and DecreaseTime() moves the end; RestEnd() and RestFloor() read
 * them back. refresh() turns the end into the countdown and IsCanSpin, at start, on update and
 * after a change. IsCanSpin is therefore only as fresh as the last refresh().
 */
#include "game/daily/ManageDailySpinner.hpp"

#include "game/daily/DailyText.hpp"
#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(ManageDailySpinner);

using namespace std::chrono;

ManageDailySpinner::ManageDailySpinner(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {
    world.setInstance<ManageDailySpinner>(this);
    world.setInstance<SpinWheelRest>(this);
}

ManageDailySpinner::~ManageDailySpinner() {
    world().clearInstance<SpinWheelRest>(this);
}

ManageDailySpinner* ManageDailySpinner::inst(World& world) {
    return world.instance<ManageDailySpinner>();
}

void ManageDailySpinner::bind() {
    Screen& s = screen();
    Spinner_Panel = &s.view("Spinner_Panel");
    Ads_Panel = &s.view("Ads_Panel");
    Timer_txt = &s.text("Timer_txt");
    TimerInSpinerPanel_txt = &s.text("TimerInSpinerPanel_txt");
    s.button("SpinWheel_btn").onClick.add([this] { SpinWheelBtn_press(); });
}

void ManageDailySpinner::start() {
    Timer_txt->setActive(false);
    IsCanSpin = true;
    refresh();
}

void ManageDailySpinner::update() {
    refresh();
}

void ManageDailySpinner::SpinWheelBtn_press() {
    Spinner_Panel->setActive(true);
}

std::optional<spinrest::LocalTime> ManageDailySpinner::RestEnd() {
    auto& settings = world().settings();
    if (!settings.hasKey(spinrest::kTargetKey)) return std::nullopt;
    const std::string text = settings.getString(spinrest::kTargetKey);
    auto end = spinrest::Read(text, spinrest::Now(world()));
    // refresh() comes here on each update, so the flag keeps an unreadable date from filling the
    // log. Such a date gives no end, which refresh() treats as a free wheel.
    if (!end && !loggedUnreadable_) {
        loggedUnreadable_ = true;
        world().log().write("ManageDailySpinner: the stored rest \"" + text +
                            "\" does not read as a date; the wheel is free");
    }
    return end;
}

std::optional<spinrest::LocalTime> ManageDailySpinner::RestFloor() {
    auto& settings = world().settings();
    if (settings.hasKey(spinrest::kWonKey))
        if (auto won =
                spinrest::Read(settings.getString(spinrest::kWonKey), spinrest::Now(world())))
            return *won + spinrest::kLeastRest;
    // A rest written without its win (by an older version) began a full rest before its end.
    if (auto end = RestEnd()) return *end - spinrest::kRest + spinrest::kLeastRest;
    // With neither a readable win nor a readable end there is no floor, and CanShorten() answers
    // false.
    return std::nullopt;
}

void ManageDailySpinner::refresh() {
    const auto end = RestEnd();
    if (!end) {
        IsCanSpin = true;
        Timer_txt->setActive(false);
        TimerInSpinerPanel_txt->setActive(false);
        return;
    }
    const SpanParts left = servertime::Parts(spinrest::Now(world()), *end);
    // With 2 hours, 7 minutes and 9 seconds left both texts read "2 : 7 : 9"; once the three parts
    // are zero or less the wheel is freed below.
    if (daily::CountdownRunning(left)) {
        const std::string text = daily::CountdownText(left);
        Timer_txt->setActive(true);
        TimerInSpinerPanel_txt->setActive(true);
        Timer_txt->setText(text);
        TimerInSpinerPanel_txt->setText(text);
        IsCanSpin = false;
        return;
    }
    IsCanSpin = true;
    Timer_txt->setActive(false);
    TimerInSpinerPanel_txt->setActive(false);
}

void ManageDailySpinner::setTargetTime(int hours) {
    // One reading of the clock serves both times, so the end lies exactly `hours` after the stored
    // win.
    const auto now = spinrest::Now(world());
    auto& settings = world().settings();
    settings.setString(spinrest::kWonKey, spinrest::Write(now));
    settings.setString(spinrest::kTargetKey, spinrest::Write(now + std::chrono::hours(hours)));
    refresh();
}

bool ManageDailySpinner::CanShorten() {
    const auto end = RestEnd();
    const auto floor = RestFloor();
    return end && floor && *end > *floor && !IsCanSpin;
}

void ManageDailySpinner::DecreaseTime(int minut) {
    Ads_Panel->setActive(false);
    const auto end = RestEnd();
    if (!end) {
        world().log().write("ManageDailySpinner: no rest to shorten");
        return;
    }
    // For a win at 12:00, an end at 13:10 and 20 minutes off, this gives 12:50, which the one-hour
    // floor raises to 13:00. The cap at the old end must come last: if the end already lies before
    // the floor, raising to the floor would lengthen the rest.
    auto shortened = *end - minutes(minut);
    if (const auto floor = RestFloor(); floor && shortened < *floor) shortened = *floor;
    if (shortened > *end) shortened = *end;  // a negative amount lengthens nothing either
    world().settings().setString(spinrest::kTargetKey, spinrest::Write(shortened));
    refresh();
}

}  // namespace kw
