// An entry to a part of the game still being built says so and takes no clicks; it opens
// by itself once the part is in the game (its screen's design, or its controller).
#include <gtest/gtest.h>

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/View.hpp"
#include "sim/SimGame.hpp"

namespace kw::test {
namespace {

// A controller that the game has (registered), for an entry that needs it.
class ComingSoonProbeController : public Behaviour {
  public:
    using Behaviour::Behaviour;
};
KW_REGISTER_BEHAVIOUR(ComingSoonProbeController);

constexpr const char* kEntries = R"({"name":"Entries","views":[
    {"name":"ToScreen_btn","kind":"button","behaviours":[
        {"type":"ComingSoon","screen":"Later","label":"ToScreen_soon"}],
     "children":[{"name":"ToScreen_soon","kind":"text","active":false}]},
    {"name":"ToPanel_btn","kind":"button","behaviours":[
        {"type":"ComingSoon","behaviour":"ComingSoonProbeController","label":"ToPanel_soon"}],
     "children":[{"name":"ToPanel_soon","kind":"text","active":false}]},
    {"name":"ToMissing_btn","kind":"button","behaviours":[
        {"type":"ComingSoon","behaviour":"NoSuchControllerYet","screen":"Later",
         "label":"ToMissing_soon"}],
     "children":[{"name":"ToMissing_soon","kind":"text","active":false}]}]})";

TEST(ComingSoon, AnEntryStaysClosedUntilItsPartIsInTheGame) {
    for (const bool screenBuilt : {false, true}) {
        SCOPED_TRACE(screenBuilt);
        sim::SimGame game;
        game.platform().assets.put("screens/Entries.json", kEntries);
        if (screenBuilt)
            game.platform().assets.put("screens/Later.json",
                                       R"({"name":"Later","views":[{"name":"Later_Root"}]})");
        game.loadScreen("Entries");
        game.frame();
        EXPECT_EQ(game.view("ToScreen_btn").interactable(), screenBuilt);
        EXPECT_EQ(game.shown("ToScreen_soon"), !screenBuilt);
        if (!screenBuilt) {
            EXPECT_EQ(game.text("ToScreen_soon"), "Coming soon");
        }
        // The controller is in the game: that entry is open either way.
        EXPECT_TRUE(game.view("ToPanel_btn").interactable());
        EXPECT_FALSE(game.shown("ToPanel_soon"));
        // Both are needed: a missing controller keeps it closed whatever the screen.
        EXPECT_FALSE(game.view("ToMissing_btn").interactable());
        EXPECT_TRUE(game.shown("ToMissing_soon"));

        // Another controller opening the entry on start does not open it.
        game.view("ToMissing_btn").setInteractable(true);
        game.frame();
        EXPECT_FALSE(game.view("ToMissing_btn").interactable());
    }
}

}  // namespace
}  // namespace kw::test
