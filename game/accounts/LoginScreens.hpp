#pragma once
#include <string>

namespace kw {

class World;

// What the login components show through the current screen shell. Each step is
// skipped when the shown screen has no such view.
namespace login {

// Hides the loading panel.
void HideLoading(World& world);
// Shows the loading panel.
void ShowLoading(World& world);
// The login-failed panel: shown, and the loading panel hidden. On the start screen,
// which has no such panel, a login that cannot go on opens the login screen instead, so
// the player is not left on the loading panel.
void ShowLoginFailed(World& world);
// Opens the login screen when the start screen is shown (a stored social login that
// cannot be resumed); true when it did.
bool LeaveStartForLogin(World& world, const std::string& why);
// The referral code typed on the login screen when `haveReferCode` is set, else "".
std::string ReferralCode(World& world, bool haveReferCode);
// The stored login state, "Fresh" when absent.
std::string Status(World& world);
void SetStatus(World& world, const char* status);

}  // namespace login
}  // namespace kw
