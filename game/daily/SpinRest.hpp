#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "game/model/ServerTime.hpp"

namespace kw {

class World;

// The spin wheel's rest, kept in the settings store on the phone's local clock.
namespace spinrest {

// A local date and time of the phone (no time zone applied), as ServerDateTime holds one.
using LocalTime = ServerDateTime;

// The stored end of the rest ("TargetDate"; no key: the wheel was never won and is free),
// and the time of the win that started it (the floor below which videos cannot move it).
inline constexpr const char* kTargetKey = "TargetDate";
inline constexpr const char* kWonKey = "SpinRestFrom";

// The rest after a win, and the least rest that videos leave of it: the server pays one
// spin per rest that an honest client can reach, and this floor is that bound.
inline constexpr std::chrono::hours kRest{3};
inline constexpr std::chrono::hours kLeastRest{1};

// The phone's local time now.
LocalTime Now(World& world);

// The one form the rest is written in: "2024-03-04T13:00:00", which reads back unchanged
// under every reading below and whatever the phone's regional settings.
std::string Write(LocalTime time);

// Reads a stored rest end: the written form, the United States form (month first) and,
// when that fails or gives an end further ahead than a rest can be, the day-first form of
// Indian English regional settings that older versions wrote ("4/3/2024 1:00:00 pm" is
// 4 March). Nothing when no form reads.
std::optional<LocalTime> Read(std::string_view text, LocalTime now);

}  // namespace spinrest

}  // namespace kw
