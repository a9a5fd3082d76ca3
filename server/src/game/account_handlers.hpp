#pragma once
// The account messages: "reqRegister", "reqLogin", "reqGuestRegister", "reqGuestLogin",
// "reqTransferGuest", "reqRingUpdate", "reqGuestRingUpdate", "reqChangeLanguage", and the
// portal visit counters "reqGameZop" and "reqQureka". A login or registration binds the
// connection to its account; a social or game-platform identity is taken only with an
// access token that `verifier` confirms for that user (none: such sign-ins are refused).
#include "dispatcher.hpp"
#include "idp/identity_verifier.hpp"

namespace kw::server {

// The fixed development login of the game's test sign-in, accepted without a token by a
// development server only.
inline constexpr const char* kDevTestLogin = "Test_1";

void addAccountHandlers(Dispatcher& dispatcher, ServerContext& server,
                        const IdentityVerifier* verifier);

}  // namespace kw::server
