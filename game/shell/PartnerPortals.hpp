#pragma once
#include <string>

namespace kw {
class World;

// The two partner game portals, opened in the in-app web view of the native bridge.
enum class Portal { GameZop, Qureka };

namespace portals {
// The portal's address: its remote keyword ("GameZopLink" / "QurekaLink"), or the
// build setting's fallback address when the keyword is absent or empty.
std::string Link(World& world, Portal portal);
// Opens the portal's address in the web view. An error of the bridge is passed on.
void Open(World& world, Portal portal);
// A visit by the player: with no network shows the no-connection panel and does
// nothing else; otherwise sends the visit counter ("reqGameZop" / "reqQureka"), then opens.
void Visit(World& world, Portal portal);
}  // namespace portals

}  // namespace kw
