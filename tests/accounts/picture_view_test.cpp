// The picture view (download on start, short addresses and failures stay empty) and
// the ring lookup (first exact match).
#include <gtest/gtest.h>

#include "game/accounts/GetImageFromUrl.hpp"
#include "game/engine/World.hpp"
#include "game/model/UserRings.hpp"
#include "sim/SimGame.hpp"

namespace kw {
namespace {

const char* kDesign = R"({"name": "Pictures", "views": [
  {"name": "Empty_img", "kind": "image", "image": "asset:pictures/old.png",
   "behaviours": [{"type": "GetImageFromUrl"}]},
  {"name": "Short_img", "kind": "image", "image": "asset:pictures/old.png",
   "behaviours": [{"type": "GetImageFromUrl", "Url": "abc"}]},
  {"name": "Five_img", "kind": "image", "behaviours": [{"type": "GetImageFromUrl", "Url": "http:"}]},
  {"name": "Broken_img", "kind": "image", "image": "asset:pictures/old.png",
   "behaviours": [{"type": "GetImageFromUrl", "Url": "http://pics/missing.png"}]},
  {"name": "NotPicture_img", "kind": "image",
   "behaviours": [{"type": "GetImageFromUrl", "Url": "http://pics/page.html"}]},
  {"name": "Photo_img", "kind": "image",
   "behaviours": [{"type": "GetImageFromUrl", "Url": "http://pics/photo.png"}]},
  {"name": "Later_panel", "kind": "panel", "active": false, "children": [
    {"name": "Later_img", "kind": "image", "behaviours": [{"type": "GetImageFromUrl"}]}]}
]})";

class PictureViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& p = game.platform();
        p.assets.put("screens/Pictures.json", kDesign);
        p.assets.put("screens/Other.json", R"({"name": "Other", "views": []})");
        p.http.answer("http://pics/photo.png", sim::SimHttpAnswer::image(64, 32));
        p.http.answer("http://pics/later.png", sim::SimHttpAnswer::image());
        p.http.answer("http://pics/page.html", sim::SimHttpAnswer::notAPicture());
    }
    const platform::Image& image(const std::string& view) { return game.view(view).image(); }
    int downloads(const std::string& url) { return game.platform().http.requestCount(url); }

    sim::SimGame game;
};

TEST_F(PictureViewTest, ShowsThePictureOnlyWhenALongAddressDownloads) {
    game.loadScreen("Pictures");
    game.frame();  // start: the views are cleared, downloads begin
    for (const char* view : {"Empty_img", "Short_img", "Five_img", "Broken_img", "Photo_img"})
        EXPECT_TRUE(image(view).empty()) << view;
    EXPECT_EQ(downloads(""), 0);
    EXPECT_EQ(downloads("abc"), 0);
    EXPECT_EQ(downloads("http:"), 0);

    game.frame();  // the answers arrive
    EXPECT_EQ(image("Photo_img"), sim::SimHttpClient::imageFor("http://pics/photo.png", 64, 32));
    EXPECT_EQ(downloads("http://pics/missing.png"), 1);  // failed: stays empty, not retried
    EXPECT_EQ(downloads("http://pics/page.html"), 1);
    game.advance(5);
    EXPECT_TRUE(image("Broken_img").empty());
    EXPECT_TRUE(image("NotPicture_img").empty());
    EXPECT_EQ(downloads("http://pics/missing.png"), 1);
    EXPECT_TRUE(image("Short_img").empty());
}

TEST_F(PictureViewTest, AnAddressSetBeforeTheElementIsShownIsTheOneLoaded) {
    game.loadScreen("Pictures");
    game.frame();
    auto* later = dynamic_cast<GetImageFromUrl*>(game.world().screen()->behaviours().back().get());
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(downloads("http://pics/later.png"), 0);
    later->Url = "http://pics/later.png";
    game.view("Later_panel").setActive(true);
    game.frame();
    game.frame();
    EXPECT_EQ(image("Later_img"), sim::SimHttpClient::imageFor("http://pics/later.png"));
}

TEST_F(PictureViewTest, ADownloadFinishingAfterItsScreenIsGoneIsDropped) {
    game.platform().http.setAutoComplete(false);
    game.loadScreen("Pictures");
    game.frame();
    ASSERT_TRUE(game.platform().http.isPending("http://pics/photo.png"));
    game.loadScreen("Other");
    game.platform().http.completeAll();
    game.frame();  // must not touch the views of the old screen
    EXPECT_EQ(game.screenName(), "Other");
}

TEST(RingLookup, FirstMatchWinsRootPathsMatchBehindAnyServerAndNoMatchGivesNothing) {
    const auto table = RingTableFromDesign(nlohmann::json::parse(R"([
        {"ring": "rings/gold.png", "Url": "http://h/rings/1.png"},
        {"ring": "rings/silver.png", "Url": "http://h/rings/2.png"},
        {"ring": "rings/copy.png", "Url": "http://h/rings/1.png"},
        "not an entry",
        {"ring": "rings/path.png", "Url": "/pictures/rings/ring-03.png"}
    ])"));
    ASSERT_EQ(table.size(), 4u);
    struct Case {
        const char* ringpic;
        std::optional<std::string> source;
    };
    const Case cases[] = {
        {"http://h/rings/1.png", "asset:rings/gold.png"},
        {"http://h/rings/2.png", "asset:rings/silver.png"},
        {"http://h/rings/1.PNG", std::nullopt},
        {"http://h/rings/1.png ", std::nullopt},
        {"", std::nullopt},
        // A path from the server's root matches behind any server address, nothing else.
        {"/pictures/rings/ring-03.png", "asset:rings/path.png"},
        {"http://127.0.0.1:7350/pictures/rings/ring-03.png", "asset:rings/path.png"},
        {"https://quiz.example.com/pictures/rings/ring-03.png", "asset:rings/path.png"},
        {"http://h/x/pictures/rings/ring-03.png", std::nullopt},
        {"pictures/rings/ring-03.png", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ringpic);
        const auto ring = RingLookup(table, c.ringpic);
        ASSERT_EQ(ring.has_value(), c.source.has_value());
        if (ring) {
            EXPECT_EQ(ring->source, *c.source);
        }
    }
}

}  // namespace
}  // namespace kw
