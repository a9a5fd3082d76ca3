#include "server/src/handlers.hpp"

namespace kw::server {

void addHandlers(Dispatcher& dispatcher) {
    for (const HandlerTable* table : {&accountHandlers(), &climbHandlers(), &devHandlers()})
        dispatcher.add(*table);
}

}  // namespace kw::server
