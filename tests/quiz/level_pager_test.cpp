// The stage pager: page layout, nearest page, the animation toward a page, fast swipes
// against slow drags, the arrows at the ends, the page dots, and the self-advancing pager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/engine/View.hpp"
#include "game/engine/World.hpp"
#include "game/model/StageData.hpp"
#include "game/quiz/PagerMath.hpp"
#include "game/quiz/ScrollSnapRectAuto.hpp"
#include "sim/SimGame.hpp"

namespace kw {
namespace {

using Points = std::vector<PagerPoint>;

TEST(PagerLayout, PagesSitSideBySideAndHalvesRoundTowardZero) {
    struct Case {
        int size, count;
        bool horizontal;
        PagerPoint content;
        Points pages, positions;
    };
    const std::vector<Case> cases = {
        {1000,
         3,
         true,
         {1500, 0},
         {{-1000, 0}, {0, 0}, {1000, 0}},
         {{1000, 0}, {0, 0}, {-1000, 0}}},
        // 2997 / 2 = 1498 and 999 / 2 = 499: each half is truncated on its own.
        {999, 3, true, {1498, 0}, {{-999, 0}, {0, 0}, {999, 0}}, {{999, 0}, {0, 0}, {-999, 0}}},
        {500, 2, false, {0, 500}, {{0, 250}, {0, -250}}, {{0, -250}, {0, 250}}},
        {800, 0, true, {0, 0}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " x " + std::to_string(c.count));
        const PagerLayout layout = LayOutPages(c.size, c.count, c.horizontal);
        EXPECT_EQ(layout.pageSize, c.size);
        EXPECT_EQ(layout.content, c.content);
        EXPECT_EQ(layout.pages, c.pages);
        EXPECT_EQ(layout.positions, c.positions);
    }
}

TEST(PagerLayout, NearestPageTakesTheLowerIndexOnATie) {
    const Points positions = {{1000, 0}, {0, 0}, {-1000, 0}};
    EXPECT_EQ(NearestPage(positions, {500, 0}, 2), 0);  // halfway: the lower index
    EXPECT_EQ(NearestPage(positions, {499, 0}, 2), 1);
    EXPECT_EQ(NearestPage(positions, {-5000, 0}, 0), 2);
    EXPECT_EQ(NearestPage({}, {0, 0}, 4), 4);  // no pages: the current page
}

TEST(PagerLayout, FastSwipeNeedsSpeedAndADistanceBetweenTheLimits) {
    struct Case {
        double seconds;
        float distance;
        bool fast;
    };
    // Threshold 0.3 s and 100 units; the page (and largest swipe) is 1000 wide.
    const std::vector<Case> cases = {
        {0.1, 300, true}, {0.1, -300, true}, {0.3, 300, false},  {0.1, 100, false},
        {0.1, 101, true}, {0.1, 999, true},  {0.1, 1000, false}, {0.1, -1000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + " s, " + std::to_string(c.distance));
        EXPECT_EQ(IsFastSwipe(c.seconds, c.distance, 0.3, 100, 1000), c.fast);
    }
    EXPECT_EQ(SwipeDistance({1000, 0}, {700, 0}, true), 300);  // content moved left: forward
    EXPECT_EQ(SwipeDistance({0, 100}, {0, 400}, false), 300);
}

TEST(PagerLayout, LerpMovesByTheRateAndLandsExactlyOnTheTarget) {
    bool arrived = false;
    PagerPoint at = LerpStep({1000, 0}, {0, 0}, 10, 0.05, arrived);  // half the way
    EXPECT_EQ(at, (PagerPoint{500, 0}));
    EXPECT_FALSE(arrived);
    at = LerpStep({1000, 0}, {0, 0}, 10, 0.5, arrived);  // the factor never passes 1
    EXPECT_EQ(at, (PagerPoint{0, 0}));
    EXPECT_TRUE(arrived);
    at = LerpStep({0.8f, 0}, {0, 0}, 10, 0.01, arrived);  // 0.72 away: squared 0.52, still moving
    EXPECT_FALSE(arrived);
    at = LerpStep({0.5f, 0}, {0, 0}, 10, 0.01, arrived);  // 0.45 away: squared 0.2025, lands
    EXPECT_TRUE(arrived);
    EXPECT_EQ(at, (PagerPoint{0, 0}));
}

constexpr const char* kPagerScreen = R"({"name":"PagerTest","views":[
  {"name":"Pager","kind":"scroll",
   "data":{"horizontal":true,"vertical":false,"viewport":{"width":1000.7,"height":400}},
   "behaviours":[{"type":"ScrollSnapRect","prevButton":"Prev","nextButton":"Next",
     "unselectedPage":"dot.png","selectedPage":"dot-on.png","pageSelectionIcons":"Dots"}],
   "children":[{"name":"Content","kind":"node","children":[
     {"name":"P0","kind":"image"},{"name":"P1","kind":"image"},{"name":"P2","kind":"image"}]}]},
  {"name":"Prev","kind":"button","children":[{"name":"PrevArrow","kind":"image"}]},
  {"name":"Next","kind":"button","children":[{"name":"NextArrow","kind":"image"}]},
  {"name":"Dots","kind":"node","children":[
     {"name":"D0","kind":"image"},{"name":"D1","kind":"image"},{"name":"D2","kind":"image"}]}]})";

class PagerTest : public ::testing::Test {
  protected:
    void load(const std::string& design = kPagerScreen) {
        game.platform().assets.put("screens/PagerTest.json", design);
        game.loadScreen("PagerTest");
        game.frame();
    }
    int page() { return game.world().shared<ScrollSnapRectStatics>()._currentPage; }
    float contentX() { return game.view("Content").posX(); }
    std::string dot(int i) { return game.view("D" + std::to_string(i)).image().source; }
    // A drag of the pager by `dx` over `seconds`.
    void drag(float dx, double seconds) {
        View& pager = game.view("Pager");
        pager.beginDrag({});
        pager.drag({0, 0, dx / 2, 0});
        game.advance(seconds);
        pager.drag({0, 0, dx / 2, 0});
        pager.endDrag({});
    }
    void settle() { game.advance(2); }

    sim::SimGame game;
};

TEST_F(PagerTest, StartsOnThePageLaidOutFromTheTruncatedViewport) {
    load();
    EXPECT_EQ(page(), 0);
    EXPECT_EQ(game.view("P0").posX(), -1000);
    EXPECT_EQ(game.view("P2").posX(), 1000);
    EXPECT_EQ(contentX(), 1000);  // showing page 0
    EXPECT_EQ(dot(0), "asset:dot-on.png");
    EXPECT_EQ(dot(1), "");
}

TEST_F(PagerTest, DragsSnapToTheNearestPageOrSwipeFastToTheNextOne) {
    load();
    drag(-300, 0.1);  // quick and long enough: the next page
    EXPECT_EQ(page(), 1);
    settle();
    EXPECT_EQ(contentX(), 0);

    drag(-300, 0.5);  // too slow: back to the nearest, the same page
    EXPECT_EQ(page(), 1);
    settle();
    EXPECT_EQ(contentX(), 0);

    drag(-80, 0.1);  // too short for a swipe
    settle();
    EXPECT_EQ(page(), 1);

    drag(300, 0.1);  // quick, the other way: the previous page
    EXPECT_EQ(page(), 0);
    settle();
    EXPECT_EQ(contentX(), 1000);

    drag(-1000, 0.1);  // a whole page is no fast swipe: it snaps to where it was left
    EXPECT_EQ(page(), 1);
    drag(-1600, 0.5);  // slow and far: the nearest page, two on
    EXPECT_EQ(page(), 2);
}

TEST_F(PagerTest, ArrowsAnimateAndHideAtTheEnds) {
    load();
    game.frame();
    EXPECT_FALSE(game.shown("PrevArrow"));
    EXPECT_TRUE(game.shown("NextArrow"));

    game.click("Next");
    EXPECT_EQ(page(), 1);  // the page changes at once, the content follows
    game.frame();
    EXPECT_GT(contentX(), 0);
    EXPECT_LT(contentX(), 1000);
    EXPECT_TRUE(game.shown("PrevArrow"));
    EXPECT_TRUE(game.shown("NextArrow"));

    game.click("Next");
    settle();
    EXPECT_EQ(page(), 2);
    EXPECT_EQ(contentX(), -1000);
    EXPECT_FALSE(game.shown("NextArrow"));
    EXPECT_EQ(dot(2), "asset:dot-on.png");
    EXPECT_EQ(dot(1), "asset:dot.png");
    EXPECT_EQ(dot(0), "asset:dot.png");

    // Next on the last page stays there and animates back onto it.
    game.view("Content").setPosition(-900, 0);
    game.view("Next").click();
    EXPECT_EQ(page(), 2);
    settle();
    EXPECT_EQ(contentX(), -1000);
}

TEST_F(PagerTest, DotsAreLeftOutWhenTheirCountDiffersAndAConfusedDirectionIsHorizontal) {
    std::string design = kPagerScreen;
    design.replace(design.find(R"({"name":"D2","kind":"image"})"), 28,
                   R"({"name":"D2","kind":"text"},{"name":"D3","kind":"image"})");
    design.replace(design.find(R"("vertical":false)"), 16, R"("vertical":true)");
    load(design);
    EXPECT_TRUE(game.logged(
        "Confusing setting of horizontal/vertical direction. Default set to horizontal."));
    EXPECT_TRUE(
        game.logged("Different count of pages and selection icons - will not show page selection"));
    EXPECT_EQ(dot(0), "");
    game.click("Next");
    settle();
    EXPECT_EQ(contentX(), 0);  // horizontal
    EXPECT_EQ(dot(1), "");
}

TEST_F(PagerTest, TheSelfAdvancingPagerGoesBackAndForthWithItsOwnPage) {
    std::string design = kPagerScreen;
    design.replace(design.find(R"("type":"ScrollSnapRect")"), 23,
                   R"("type":"ScrollSnapRectAuto","SwipTime":1)");
    load(design);
    std::vector<int> pages;
    game.advance(0.5);  // look between the moves
    for (int i = 0; i < 6; ++i) {
        game.advance(1.0);
        pages.push_back(game.world().shared<ScrollSnapRectAutoStatics>()._currentPage);
    }
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 1, 0, 1, 2}));
    EXPECT_EQ(page(), 0);  // the stage pager's page is not touched
}

}  // namespace
}  // namespace kw
