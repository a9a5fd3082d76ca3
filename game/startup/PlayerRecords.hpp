#pragma once
#include <string>

namespace kw {

// Plain records that the player record holds. Their wire forms (JSON readers) live with
// the server link in game/net.

// One avatar ring the server offers at registration: the URL of its picture.
struct Ring {
    std::string pic;
};

// The unlock state of one stage of the account; the account's list spans every category,
// so a stage finds its entry by `catid`.
struct Unlock {
    std::string catid;
    bool flag = false;  // true: unlocked
    int coin = 0;
};

}  // namespace kw
