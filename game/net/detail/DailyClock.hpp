#pragma once
// The daily clock update the account and daily-question answers share (DailyClock.cpp).
// Private to game/net (and its tests).

namespace kw {
class World;
}

namespace kw::net {

// Parses the player record's two daily-round times (CourrentTime, TargetDate) into the
// daily clock and restarts it; with `logTimes` the two parsed times are logged ("C = ",
// "T = ") between the parse and the restart. A time that does not parse stops the answer's
// handler there (FieldMissing for "dailyrounddate" or "nextrounddate").
void DailyClockUpdate(World& world, bool logTimes);

}  // namespace kw::net
