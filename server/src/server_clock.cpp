#include "server/src/server_clock.hpp"

namespace kw::server {

ServerClock& systemClock() {
    static ServerClock clock;
    return clock;
}

}  // namespace kw::server
