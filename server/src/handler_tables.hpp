#pragma once
// The game's request handlers, one table per message group. A group's file holds its request
// types, one named function per request and, at its end, the group's table; addHandlers()
// registers every table. A new message is a function and a row in its group's table; a new
// group is a file with its table, declared here and added in handler_tables.cpp.
#include "server/src/dispatcher.hpp"
#include "server/src/handler.hpp"

namespace kw::server {

// account/account_handlers.cpp: sign-in, the account's profile and the portal visits.
const HandlerTable& accountHandlers();

// climb/climb_handlers.cpp: the classic climb.
const HandlerTable& climbHandlers();

// logo/logo_handlers.cpp: the logo quiz's levels, logos and solved logos.
const HandlerTable& logoHandlers();
// match/match_handlers.cpp: two-player matches, friends and invitations.
const HandlerTable& matchHandlers();

// reports/report_handlers.cpp: the players' question reports.
const HandlerTable& reportHandlers();

// daily/daily_handlers.cpp: the daily round, the daily reward calendar.
const HandlerTable& dailyHandlers();

// dev/dev_handlers.cpp: development servers only (--dev).
const HandlerTable& devHandlers();

// wallet/wallet_handlers.cpp: the coin shop's exchange, the notifications and their rewards,
// the partner games, the leaderboard and the cash-withdrawal request.
const HandlerTable& walletHandlers();

// Registers every group's table with the dispatcher, once at start.
void addHandlers(Dispatcher& dispatcher);

}  // namespace kw::server
