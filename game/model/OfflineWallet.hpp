#pragma once
#include <string>

namespace kw {

class World;

// The offline game: the start screen's "Play offline" choice writes "offline" under
// "GameMode" (a later start with a network writes "online" again). Offline, the wallet is
// the settings store's integers "Coin" and "Diamond", mirrored into the player record's
// counters; nothing about it is sent.
namespace offline {

// Coins and diamonds of a device's first offline wallet, as a new account gets online.
inline constexpr int kStartCoin = 1000;
inline constexpr int kStartDiamond = 10;

// "GameMode" holds "offline".
bool IsOffline(World& world);

// Writes "offline" under "GameMode", gives a device without an offline wallet its starting
// balance, and mirrors the wallet into the player record.
void Enter(World& world);

// Copies "Coin" and "Diamond" into the player record's counters.
void Mirror(World& world);

// Takes `coins` from the offline wallet; false (nothing taken) when it holds fewer.
bool Spend(World& world, int coins);

// A coin update with its reason code, applied to the offline wallet as the server would:
// "User Life line" takes `coin`, every other reason pays `coin` and `diamond`. Balances
// never go below 0.
void ApplyCoinUpdate(World& world, int coin, int diamond, const std::string& ctype);

}  // namespace offline
}  // namespace kw
