#pragma once
#include <string>

namespace kw {
class World;

// The texts of an invitation: the store link (remote keyword "UpdateLink") and the
// player's referral code (SpaceScreen::ReferCode).
namespace share {
// The main menu's messenger share: "Hello Friends, Download the game on play store at "
// + link + "\nMy Refer code is : " + code.
std::string MenuShareText(World& world);
// The share element's second part: "Download the game on play store at " + link +
// "\nMy Refer code is : " + code.
std::string GameLink(World& world);
}  // namespace share

}  // namespace kw
