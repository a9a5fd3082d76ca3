#include "game/model/PlayerRecord.hpp"

#include "game/engine/World.hpp"
#include "game/model/SettingsKeys.hpp"

namespace kw {

SpaceScreenStatics& SpaceScreenStatics::Record(World& world) {
    return world.shared<SpaceScreenStatics>();
}

std::string SpaceScreenStatics::UserID(World& world) {
    return world.settings().getString(keys::UserName, "");
}
void SpaceScreenStatics::SetUserID(World& world, const std::string& id) {
    world.settings().setString(keys::UserName, id);
}
std::string SpaceScreenStatics::ReferCode(World& world) {
    return world.settings().getString(keys::ReferCode, "");
}
void SpaceScreenStatics::SetReferCode(World& world, const std::string& code) {
    world.settings().setString(keys::ReferCode, code);
}
std::string SpaceScreenStatics::Gameversion(World& world) {
    return world.settings().getString(keywords::GameVersion, "");
}

}  // namespace kw
