#pragma once
// The classic climb's game requests: "reqMainCategoryList", "reqSubCategoryList",
// "reqQuesionBank" (charges the entry fee and opens a climb), "reqUnlockCat" and
// "reqCoinUpdate" (every reason code checked against what the server offered).
#include "dispatcher.hpp"

namespace kw::server {

void addClimbHandlers(Dispatcher& dispatcher);

}  // namespace kw::server
