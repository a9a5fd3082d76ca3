/*
 * Shows one ranked player in a set of views whose names come from design parameters. Fill, which
 * needs bind to have run, writes the texts at once and hands both pictures to Load, which
 * downloads them in the background. Because an item can be filled again during a download,
 * wantedPic_ and wantedRing_ hold the latest address of each image.
 */
#include "game/wallet/LeaderBoardItem.hpp"

#include <optional>

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/Screen.hpp"
#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/platform/HttpClient.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(LeaderBoardItem);

LeaderBoardItem::LeaderBoardItem(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {}

LeaderBoardItem* LeaderBoardItem::On(View& view) {
    return view.screen() ? view.screen()->behaviourOn<LeaderBoardItem>(view) : nullptr;
}

void LeaderBoardItem::bind() {
    const auto look = [&](const char* key, const char* fallback, ViewKind kind) {
        const std::string viewName = params().value(key, fallback);
        View* v = host()->find(viewName);
        if (!v || v->kind() != kind)
            throw MissingView(screen().name(), viewName, "needed by LeaderBoardItem");
        return v;
    };
    count = look("count", "LB_Rank_txt", ViewKind::Text);
    name = look("name", "LB_Name_txt", ViewKind::Text);
    coin = look("coin", "LB_Coin_txt", ViewKind::Text);
    profilepic = look("profilepic", "LB_Pic", ViewKind::Image);
    ringpic = look("ringpic", "LB_Ring", ViewKind::Image);
}

void LeaderBoardItem::Fill(const LeaderBoard& row, int rank) {
    count->setText(std::to_string(rank));
    name->setText(row.name);
    coin->setText(std::to_string(row.coin));
    Load(*profilepic, wantedPic_, row.profilepic);
    Load(*ringpic, wantedRing_, row.ringpic);
}

void LeaderBoardItem::Load(View& image, std::string& wanted, const std::string& url) {
    // Emptied first, so the previous player's picture does not stay on while the new one loads.
    image.setImage({});
    // Set before the early return too: if the item is refilled with an empty address, a download
    // still running no longer matches.
    wanted = url;
    auto* http = world().platform().http;
    if (url.size() <= 5 || !http) return;
    // A download of an earlier fill that ends late shows nothing.
    http->getImage(url, whileAlive([&image, &wanted, url](std::optional<platform::Image> picture) {
                       // wanted is read through the reference on arrival, while url is this
                       // download's own copy.
                       if (picture && !picture->empty() && wanted == url) image.setImage(*picture);
                   }));
}

}  // namespace kw
