#pragma once
// The handlers of the channel's own answers (ChannelMessages.cpp), registered in the answer
// table of ServerController.cpp. Private to game/net (and its tests).
#include "game/model/FieldReader.hpp"
#include "game/net/ServerController.hpp"

namespace kw::net {

// "resRefused": the server did not do a request (docs/server.md). A passing reason sends the
// request again; any other ends its wait with a message, and the server's balances, when the
// refusal carries them, replace the player record's.
void OnRefusedResponse(ServerController& link, const Json& answer);

}  // namespace kw::net
