// The ad services as the game starts them: on the start screen, with the app-open ad
// loaded once the keywords are stored and shown on the return to the foreground.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/ads/AdManager.hpp"
#include "game/ads/AdmobManager.hpp"
#include "game/engine/World.hpp"
#include "game/shell/ShellTargets.hpp"
#include "sim/SimGame.hpp"

namespace kw {
namespace {

using platform::AdKind;

TEST(AdsOnTheStartScreen, TheServicesStartWithTheGameAndTheAppOpenAdFollowsTheKeywords) {
    sim::SimGame game;
    auto& ads = game.platform().ads;
    game.platform().settings.presetString("LoginStatus", "Facebook");  // stays on the start
    const nlohmann::json keywords = {
        {"status", "true"},
        {"msg", "List."},
        {"list",
         {{{"keyword", "GameVersion"}, {"value", "1.7"}},
          {{"keyword", "Admob_Open_Id"}, {"value", "unit-open"}},
          {{"keyword", "Admob_RewardedVideo_Id"}, {"value", "unit-video"}}}}};
    game.platform().http.answer(game.config().configServerUrl + "/v1/keyword/list",
                                sim::SimHttpAnswer::ok(keywords.dump()));
    game.launch();
    auto* manager = AdManager::inst(game.world());
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(AdmobManager::inst(game.world()), nullptr);
    EXPECT_EQ(game.world().instance<AdService>(), static_cast<AdService*>(manager));
    EXPECT_NE(game.world().instance<AppOpenAds>(), nullptr);
    EXPECT_EQ(ads.count("load", AdKind::AppOpen), 0);  // not before the keywords

    game.advance(0.5);
    ASSERT_EQ(ads.count("load", AdKind::AppOpen), 1);
    const sim::SimAdCall appOpenLoad{"load", AdKind::AppOpen, "unit-open"};
    EXPECT_NE(std::find(ads.calls().begin(), ads.calls().end(), appOpenLoad), ads.calls().end());
    // The loaded app-open ad shows when the player comes back to the game.
    ads.setOutcome(sim::SimAdOutcome::Manual);
    ads.foreground();
    game.frame();
    EXPECT_EQ(ads.count("show", AdKind::AppOpen), 1);

    // The rewarded unit, stored after the service started, is used from the next load.
    AdmobManager::inst(game.world())->RequestRewardBasedVideo();
    EXPECT_EQ(ads.calls().back(), (sim::SimAdCall{"load", AdKind::Rewarded, "unit-video"}));
}

}  // namespace
}  // namespace kw
