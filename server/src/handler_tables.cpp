#include "server/src/handler_tables.hpp"

namespace kw::server {

void addHandlers(Dispatcher& dispatcher) {
    for (const HandlerTable* table :
         {&accountHandlers(), &climbHandlers(), &logoHandlers(), &reportHandlers(),
          &walletHandlers(), &dailyHandlers(), &matchHandlers(), &devHandlers()})
        dispatcher.add(*table);
}

}  // namespace kw::server
