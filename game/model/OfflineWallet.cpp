#include "game/model/OfflineWallet.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/engine/World.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/model/SettingsKeys.hpp"

namespace kw::offline {

namespace {

int Clamped(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, 0, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

bool IsOffline(World& world) {
    return world.settings().getString(keys::GameMode, "") == kOffline;
}

void Mirror(World& world) {
    auto& record = world.shared<SpaceScreenStatics>();
    record.CoinsCounter = world.settings().getInt(keys::Coin, 0);
    record.DimondCounter = world.settings().getInt(keys::Diamond, 0);
}

void Enter(World& world) {
    auto& settings = world.settings();
    settings.setString(keys::GameMode, kOffline);
    if (!settings.hasKey(keys::Coin) && !settings.hasKey(keys::Diamond)) {
        settings.setInt(keys::Coin, kStartCoin);
        settings.setInt(keys::Diamond, kStartDiamond);
        world.log().write("Offline wallet opened with " + std::to_string(kStartCoin) +
                          " coins and " + std::to_string(kStartDiamond) + " diamonds");
    }
    Mirror(world);
}

bool Spend(World& world, int coins) {
    auto& settings = world.settings();
    const int balance = settings.getInt(keys::Coin, 0);
    if (coins < 0 || balance < coins) return false;
    settings.setInt(keys::Coin, balance - coins);
    Mirror(world);
    return true;
}

void ApplyCoinUpdate(World& world, int coin, int diamond, const std::string& ctype) {
    auto& settings = world.settings();
    const std::int64_t coins = settings.getInt(keys::Coin, 0);
    const std::int64_t diamonds = settings.getInt(keys::Diamond, 0);
    const std::int64_t paid = std::max(coin, 0);
    const std::int64_t paidDiamonds = std::max(diamond, 0);
    if (ctype == "User Life line") {
        settings.setInt(keys::Coin, Clamped(coins - paid));
    } else {
        settings.setInt(keys::Coin, Clamped(coins + paid));
        settings.setInt(keys::Diamond, Clamped(diamonds + paidDiamonds));
    }
    world.log().write("Offline wallet: " + ctype + " " + std::to_string(coin) + " coins, " +
                      std::to_string(diamond) + " diamonds; now " +
                      std::to_string(settings.getInt(keys::Coin, 0)) + " coins, " +
                      std::to_string(settings.getInt(keys::Diamond, 0)) + " diamonds");
    Mirror(world);
}

}  // namespace kw::offline
