#pragma once
// Handlers that only a development server (--dev) offers: a login by a free-form device id,
// and a wallet change with a reason code, used for local play and by the tests.
#include "dispatcher.hpp"

namespace kw::server {

void addDevHandlers(Dispatcher& dispatcher);

}  // namespace kw::server
