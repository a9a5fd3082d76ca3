#pragma once
#include <string>

namespace kw {
class World;

// The player's language: the settings key "language", "english" or "hindi". An absent
// key reads as English; every check tests for "hindi".
namespace language {
inline constexpr const char* English = "english";
inline constexpr const char* Hindi = "hindi";

// The stored language, "english" when none is stored.
std::string Stored(World& world);
bool IsHindi(World& world);
// Stores the choice; it takes effect for the screens through the restart that follows.
void Store(World& world, const std::string& lang);
}  // namespace language

}  // namespace kw
