#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/src/platform/FrameQueue.hpp"
#include "desktop/src/platform/HouseAds.hpp"

namespace kw::desktop {
namespace {

using platform::AdEvent;
using platform::AdKind;

// The house-ad network with a listener that records what reaches the frame loop. The
// overlay's seconds are passed by hand, so no test waits on a clock.
struct HouseAdsFixture : ::testing::Test {
    FrameQueue queue;
    std::vector<std::string> seen;

    void listen(HouseAds& ads) {
        ads.setListener([this](const platform::AdNotice& n) {
            static const char* names[] = {"Loaded", "FailedToLoad", "Opened", "FailedToShow",
                                          "Closed", "Earned",       "Clicked"};
            seen.push_back(names[static_cast<int>(n.event)] + std::string(":") + n.unitId);
        });
    }
    std::vector<std::string> drained() {
        queue.events().drain();
        auto out = seen;
        seen.clear();
        return out;
    }
};

TEST_F(HouseAdsFixture, AVideoWatchedToTheEndPaysAndOneClosedEarlyDoesNot) {
    HouseAds ads(queue, /*instant=*/false);
    listen(ads);
    ads.load(AdKind::Rewarded, "video");
    EXPECT_EQ(drained(), std::vector<std::string>{"Loaded:video"});
    ASSERT_TRUE(ads.isLoaded(AdKind::Rewarded, "video"));

    ads.show(AdKind::Rewarded, "video");
    EXPECT_EQ(ads.overlay(), "rewarded");
    EXPECT_TRUE(ads.closable());
    for (int s = 0; s < HouseAds::kRewardedSeconds - 1; ++s) ads.secondPassed();
    EXPECT_EQ(ads.secondsLeft(), 1);
    EXPECT_EQ(drained(), std::vector<std::string>{"Opened:video"});  // nothing paid yet
    ads.secondPassed();
    EXPECT_EQ(drained(), (std::vector<std::string>{"Earned:video", "Closed:video"}));
    EXPECT_EQ(ads.overlay(), "");
    // A shown video is used up until the game loads the next one.
    EXPECT_FALSE(ads.isLoaded(AdKind::Rewarded, "video"));

    ads.load(AdKind::Rewarded, "video");
    ads.show(AdKind::Rewarded, "video");
    ads.secondPassed();
    ads.close();
    EXPECT_EQ(drained(),
              (std::vector<std::string>{"Loaded:video", "Opened:video", "Closed:video"}));
    ads.secondPassed();  // the clock of a closed video changes nothing
    EXPECT_TRUE(drained().empty());
}

TEST_F(HouseAdsFixture, AnInterstitialClosesOnlyAfterItsWait) {
    HouseAds ads(queue, false);
    listen(ads);
    ads.load(AdKind::Interstitial, "full");
    ads.show(AdKind::Interstitial, "full");
    EXPECT_FALSE(ads.closable());
    ads.close();
    EXPECT_EQ(ads.overlay(), "interstitial");
    for (int s = 0; s < HouseAds::kInterstitialSeconds; ++s) ads.secondPassed();
    EXPECT_TRUE(ads.closable());
    EXPECT_EQ(ads.overlay(), "interstitial");  // stays until the player closes it
    ads.close();
    EXPECT_EQ(drained(), (std::vector<std::string>{"Loaded:full", "Opened:full", "Closed:full"}));
}

TEST_F(HouseAdsFixture, RefusalsAndTheInstantMode) {
    HouseAds ads(queue, /*instant=*/true);
    listen(ads);
    ads.show(AdKind::Rewarded, "video");  // nothing loaded
    ads.load(AdKind::Native, "native");   // no house ad of that kind
    EXPECT_EQ(drained(), (std::vector<std::string>{"FailedToShow:video", "FailedToLoad:native"}));

    ads.load(AdKind::Rewarded, "video");
    ads.load(AdKind::Interstitial, "full");
    ads.show(AdKind::Rewarded, "video");
    ads.show(AdKind::Interstitial, "full");
    EXPECT_EQ(drained(), (std::vector<std::string>{"Loaded:video", "Loaded:full", "Opened:video",
                                                   "Earned:video", "Closed:video", "Opened:full",
                                                   "Closed:full"}));
    EXPECT_EQ(ads.overlay(), "");

    ads.load(AdKind::Banner, "bar");
    ads.show(AdKind::Banner, "bar");
    EXPECT_TRUE(ads.bannerShown());
    ads.destroy(AdKind::Banner, "bar");
    EXPECT_FALSE(ads.bannerShown());
}

// The app-open welcome: shown over everything, closable at once, used up once shown; the
// window's return to the front reaches the game's foreground handler on the frame loop.
TEST_F(HouseAdsFixture, TheAppOpenAdClosesAtOnceAndTheForegroundReachesTheGame) {
    HouseAds ads(queue, false);
    listen(ads);
    int foregrounds = 0;
    ads.onAppForeground([&] { ++foregrounds; });
    ads.foreground();
    EXPECT_EQ(foregrounds, 0);  // on the frame loop
    drained();
    EXPECT_EQ(foregrounds, 1);

    ads.load(AdKind::AppOpen, "open");
    ads.show(AdKind::AppOpen, "open");
    EXPECT_EQ(ads.overlay(), "appopen");
    EXPECT_TRUE(ads.closable());
    ads.load(AdKind::Interstitial, "full");
    ads.show(AdKind::Interstitial, "full");  // one ad at a time
    ads.tap();
    ads.close();
    EXPECT_EQ(ads.overlay(), "");
    EXPECT_FALSE(ads.isLoaded(AdKind::AppOpen, "open"));
    EXPECT_EQ(drained(),
              (std::vector<std::string>{"Loaded:open", "Opened:open", "Loaded:full",
                                        "FailedToShow:full", "Clicked:open", "Closed:open"}));
}

TEST_F(HouseAdsFixture, NoticesOfAnEarlierRunAreDropped) {
    HouseAds ads(queue, true);
    listen(ads);
    ads.load(AdKind::Rewarded, "video");
    ads.show(AdKind::Rewarded, "video");
    queue.newWorld();  // the game restarted before the frame loop ran
    EXPECT_TRUE(drained().empty());
}

}  // namespace
}  // namespace kw::desktop
