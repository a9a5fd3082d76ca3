#include "game/model/Language.hpp"

#include "game/engine/World.hpp"
#include "game/model/SettingsKeys.hpp"

namespace kw::language {

std::string Stored(World& world) {
    return world.settings().getString(keys::language, English);
}

bool IsHindi(World& world) {
    return world.settings().getString(keys::language, "") == Hindi;
}

void Store(World& world, const std::string& lang) {
    world.settings().setString(keys::language, lang);
}

}  // namespace kw::language
