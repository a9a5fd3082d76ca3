#include "game/shell/ShareMessage.hpp"

#include "game/engine/World.hpp"
#include "game/model/PlayerRecord.hpp"
#include "game/model/SettingsKeys.hpp"

namespace kw::share {

std::string GameLink(World& world) {
    return "Download the game on play store at " +
           world.settings().getString(keywords::UpdateLink, "") +
           "\nMy Refer code is : " + SpaceScreenStatics::ReferCode(world);
}

std::string MenuShareText(World& world) {
    return "Hello Friends, " + GameLink(world);
}

}  // namespace kw::share
