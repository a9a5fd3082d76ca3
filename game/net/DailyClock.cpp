/*
 * Reads the round's current and target date texts from the player record and sets the daily clock
 * from the pair; a text that does not parse throws before the clock is touched.
 */
#include "game/net/detail/DailyClock.hpp"

#include "game/engine/World.hpp"
#include "game/model/FieldReader.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/model/ServerTime.hpp"

namespace kw::net {

namespace {

ServerDateTime ReadDate(const std::string& text, const char* field) {
    auto parsed = servertime::ParseDate(text);
    // The exception the field readers throw too, so one catch covers a missing field and a bad
    // date.
    if (!parsed) throw FieldMissing(field, "not a date");
    return *parsed;
}

}  // namespace

void DailyClockUpdate(World& world, bool logTimes) {
    auto& record = SpaceScreenStatics::Record(world);
    const ServerDateTime current = ReadDate(record.CourrentTime, "dailyrounddate");
    const ServerDateTime target = ReadDate(record.TargetDate, "nextrounddate");
    if (logTimes) {
        world.log().write("C = " + servertime::DateText(current));
        world.log().write("T = " + servertime::DateText(target));
    }
    servertime::SetDailyClock(world, current, target);
}

}  // namespace kw::net
