#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/ScreenLoader.hpp"
#include "tests/engine/test_platform.hpp"

namespace kw {
namespace {

std::vector<std::string> journal;

// Writes every lifecycle step to the journal as "<tag>:<step>".
class Probe : public Behaviour {
  public:
    Probe(World& w, View* host, const nlohmann::json& p) : Behaviour(w, host, p) {
        tag_ = p.value("tag", "?");
    }
    void bind() override {
        if (params().contains("needs")) screen().view(params()["needs"].get<std::string>());
        journal.push_back(tag_ + ":bind");
    }
    void awake() override { journal.push_back(tag_ + ":awake"); }
    void onEnable() override { journal.push_back(tag_ + ":enable"); }
    void start() override { journal.push_back(tag_ + ":start"); }
    void update() override { ++updates; }
    void onDisable() override { journal.push_back(tag_ + ":disable"); }
    void onDestroy() override { journal.push_back(tag_ + ":destroy"); }
    int updates = 0;

  private:
    std::string tag_;
};
KW_REGISTER_BEHAVIOUR(Probe);

// A long-lived service: the first copy stays across screens, later copies leave.
class Service : public Behaviour {
  public:
    using Behaviour::Behaviour;
    void awake() override {
        if (world().instance<Service>()) {
            destroySelf();
            return;
        }
        world().setInstance(this);
        dontDestroyOnLoad();
    }
    void update() override { ++updates; }
    int updates = 0;
};
KW_REGISTER_BEHAVIOUR(Service);

const char* kFirst = R"({
  "name": "First",
  "views": [
    { "name": "Host", "kind": "node", "behaviours": [ {"type": "Probe", "tag": "main"}, {"type": "Service"} ] },
    { "name": "Popup", "kind": "panel", "active": false, "children": [
        { "name": "Title_txt", "kind": "text", "text": "hello" },
        { "name": "Inner", "kind": "node", "behaviours": [ {"type": "Probe", "tag": "inner"} ] } ] },
    { "name": "List", "kind": "list" },
    { "name": "Fader", "kind": "node", "clips": [
        { "name": "Fade_out", "duration": 1.0, "events": [ {"time": 0.5, "name": "Half"} ] } ] }
  ],
  "templates": [
    { "name": "Row", "kind": "button", "behaviours": [ {"type": "Probe", "tag": "row"} ],
      "children": [ { "name": "Row_txt", "kind": "text" } ] }
  ]
})";

struct ScreenFixture : ::testing::Test {
    test::EnginePlatform platform;
    std::unique_ptr<World> world;
    void SetUp() override {
        journal.clear();
        platform.assets.files["screens/First.json"] = kFirst;
        platform.assets.files["screens/Second.json"] =
            R"({"name":"Second","views":[{"name":"Again","behaviours":[{"type":"Service"}]}]})";
        world = std::make_unique<World>(platform.get());
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world->tick(1.0 / 60);
    }
};

TEST_F(ScreenFixture, BehaviourOnAHiddenViewWakesWhenFirstShown) {
    world->loadScreen("First");
    EXPECT_EQ(journal,
              (std::vector<std::string>{"main:bind", "inner:bind", "main:awake", "main:enable"}));
    frames(1);
    EXPECT_EQ(journal.back(), "main:start");

    journal.clear();
    world->screen()->view("Popup").setActive(true);
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"inner:awake", "inner:enable", "inner:start"}));

    journal.clear();
    world->screen()->view("Popup").setActive(false);
    world->screen()->view("Popup").setActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"inner:disable", "inner:enable"}));
}

TEST_F(ScreenFixture, UpdatesRunOnlyWhileShown) {
    world->loadScreen("First");
    world->screen()->view("Popup").setActive(true);
    frames(3);
    auto* inner = dynamic_cast<Probe*>(world->screen()->behaviours()[2].get());
    ASSERT_NE(inner, nullptr);
    const int before = inner->updates;
    world->screen()->view("Popup").setActive(false);
    frames(3);
    EXPECT_EQ(inner->updates, before);
}

TEST_F(ScreenFixture, TemplatesCarryTheirBehavioursAndDestroyEndsThem) {
    world->loadScreen("First");
    journal.clear();
    View& list = world->screen()->view("List");
    View& row = world->screen()->instantiate("Row", list);
    row.find("Row_txt")->setText("one");
    EXPECT_EQ(list.children().size(), 1u);
    EXPECT_EQ(journal, (std::vector<std::string>{"row:bind", "row:awake", "row:enable"}));
    EXPECT_GT(row.id(), 0);
    EXPECT_EQ(world->screen()->byId(row.id()), &row);

    frames(1);
    journal.clear();
    world->screen()->destroy(row);
    EXPECT_EQ(list.children().size(), 1u);  // removed at the end of the frame
    frames(1);
    EXPECT_TRUE(list.children().empty());
    EXPECT_EQ(journal, (std::vector<std::string>{"row:disable", "row:destroy"}));
}

TEST_F(ScreenFixture, ScreenChangeEndsScreenBehavioursAndKeepsTheFirstService) {
    world->loadScreen("First");
    Service* first = world->instance<Service>();
    ASSERT_NE(first, nullptr);
    frames(1);
    journal.clear();
    // Asked for between frames (as input does), the change waits for the end of a frame.
    world->loadScreen("Second");
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(world->screenName(), "First");
    frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"main:disable", "main:destroy"}));
    frames(1);
    EXPECT_EQ(world->instance<Service>(), first);
    EXPECT_EQ(world->screenName(), "Second");
    EXPECT_TRUE(world->screen()->behaviours().empty());  // the second copy left
    const int before = first->updates;
    frames(2);
    EXPECT_EQ(first->updates, before + 2);
}

TEST_F(ScreenFixture, ScreenChangeRequestedInAFrameHappensAtItsEnd) {
    world->loadScreen("First");
    world->scheduler().after(world.get(), 0, [&] { world->loadScreen("Second"); });
    frames(1);
    EXPECT_EQ(world->screenName(), "Second");
}

TEST_F(ScreenFixture, ClipEventsFireAsTheClipPassesThem) {
    world->loadScreen("First");
    View& fader = world->screen()->view("Fader");
    std::vector<std::string> events;
    fader.onClipEvent.add([&](const std::string& e) { events.push_back(e); });
    EXPECT_FALSE(fader.play("Nope"));
    ASSERT_TRUE(fader.play("Fade_out"));
    for (int i = 0; i < 24; ++i) world->tick(0.02);
    EXPECT_TRUE(events.empty());
    for (int i = 0; i < 2; ++i) world->tick(0.02);
    EXPECT_EQ(events, (std::vector<std::string>{"Half"}));
    for (int i = 0; i < 30; ++i) world->tick(0.02);
    EXPECT_EQ(events, (std::vector<std::string>{"Half", ""}));
    EXPECT_TRUE(fader.playingClip().empty());
}

TEST_F(ScreenFixture, AScreenWithoutADesignIsLoggedAndTheShownOneStays) {
    world->loadScreen("First");
    frames(2);
    journal.clear();
    for (const bool now : {false, true}) {
        SCOPED_TRACE(now);
        if (now)
            world->loadScreenNow("NotYetBuilt");
        else
            world->scheduler().after(world.get(), 0, [&] { world->loadScreen("NotYetBuilt"); });
        frames(2);
        EXPECT_EQ(world->screenName(), "First");
        EXPECT_TRUE(world->pendingScreen().empty());
        EXPECT_TRUE(world->log().contains(
            "Screen \"NotYetBuilt\" has no design and cannot be loaded; \"First\" stays shown"));
    }
    EXPECT_TRUE(journal.empty());  // nothing of the shown screen ended or started again
    EXPECT_FALSE(world->hasScreen("NotYetBuilt"));
    EXPECT_TRUE(world->hasScreen("Second"));
    world->loadScreenNow("Second");
    EXPECT_EQ(world->screenName(), "Second");

    // With no screen to stay on, the first load still fails.
    World fresh(platform.get());
    EXPECT_THROW(fresh.loadScreen("NotYetBuilt"), ScreenLoadError);
}

TEST_F(ScreenFixture, MissingViewAndBadDesignsFailLoudly) {
    platform.assets.files["screens/Broken.json"] =
        R"({"views":[{"name":"A","behaviours":[{"type":"Probe","needs":"Nowhere"}]}]})";
    EXPECT_THROW(world->loadScreen("Broken"), MissingView);

    const std::vector<std::string> bad = {
        R"({"views":[{"kind":"text"}]})",                         // no name
        R"({"views":[{"name":"A","kind":"spaceship"}]})",         // unknown kind
        R"({"views":[{"name":"A","active":"yes"}]})",             // wrong type
        R"({"views":[{"name":"A","behaviours":[{"tag":"x"}]}]})"  // behaviour without type
    };
    for (const auto& design : bad) {
        platform.assets.files["screens/Bad.json"] = design;
        EXPECT_THROW(world->loadScreenNow("Bad"), ScreenLoadError) << design;
    }
    platform.assets.files["screens/Unknown.json"] =
        R"({"views":[{"name":"A","behaviours":[{"type":"NoSuchThing"}]}]})";
    EXPECT_THROW(world->loadScreenNow("Unknown"), std::invalid_argument);
}

TEST_F(ScreenFixture, InputIsIgnoredOnHiddenOrDisabledViews) {
    platform.assets.files["screens/Input.json"] = R"({"views":[
        {"name":"Panel","kind":"panel","active":false,"children":[{"name":"Ok_btn","kind":"button"}]},
        {"name":"Go_btn","kind":"button","interactable":false},
        {"name":"Sound_toggle","kind":"toggle"}]})";
    world->loadScreen("Input");
    int clicks = 0;
    auto& s = *world->screen();
    s.button("Ok_btn").onClick.add([&] { ++clicks; });
    s.button("Go_btn").onClick.add([&] { ++clicks; });
    EXPECT_FALSE(s.view("Ok_btn").click());
    EXPECT_FALSE(s.view("Go_btn").click());
    s.view("Panel").setActive(true);
    EXPECT_TRUE(s.view("Ok_btn").click());
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(s.view("Sound_toggle").click());
    EXPECT_TRUE(s.view("Sound_toggle").isOn());
    EXPECT_THROW(s.text("Go_btn"), MissingView);  // wrong kind
}

struct Recorder : ScreenObserver {
    std::vector<std::string> seen;
    void viewChanged(View& v, const char* p) override { seen.push_back(v.name() + "." + p); }
    void viewAdded(View& parent, View& child) override {
        seen.push_back(parent.name() + "+" + child.name());
    }
    void viewRemoved(View& parent, int) override { seen.push_back(parent.name() + "-"); }
};

TEST_F(ScreenFixture, ObserverHearsChangesOnce) {
    world->loadScreen("First");
    Recorder rec;
    world->screen()->setObserver(&rec);
    auto& title = world->screen()->text("Title_txt");
    title.setText("hello");  // unchanged
    title.setText("bye");
    world->screen()->instantiate("Row", world->screen()->view("List"));
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"Title_txt.text", "List+Row"}));
}

// Two panels and the wiring of the button on one, as a shared fragment.
const char* kPanels = R"({"name":"Panels",
  "views":[
    {"name":"Wait_Panel","kind":"panel","active":false,"children":[
      {"name":"Wait_txt","kind":"text","text":"Loading"}]},
    {"name":"Oops_Panel","kind":"panel","active":false,"children":[
      {"name":"Oops_Close_btn","kind":"button"}]}],
  "behaviours":[{"type":"Probe","tag":"root","wires":{"Oops_Close_btn":"Hide:Oops_Panel"}}]})";

struct FragmentFixture : ScreenFixture {
    void SetUp() override {
        ScreenFixture::SetUp();
        platform.assets.files["fragments/Panels.json"] = kPanels;
    }
    std::vector<std::string> topLevel() const {
        std::vector<std::string> names;
        for (const auto& c : world->screen()->root().children()) names.push_back(c->name());
        return names;
    }
    const nlohmann::json& rootSpecs() const { return world->screen()->root().behaviourSpecs(); }
};

TEST_F(FragmentFixture, ViewsFollowTheScreensOwnAndBehaviourParametersJoin) {
    platform.assets.files["screens/Own.json"] = R"({"fragments":["Panels"],
        "behaviours":[{"type":"Probe","wires":{"Home_btn":"Home"}}],
        "views":[{"name":"Home_btn","kind":"button"}]})";
    world->loadScreenNow("Own");
    EXPECT_EQ(topLevel(), (std::vector<std::string>{"Home_btn", "Wait_Panel", "Oops_Panel"}));
    EXPECT_FALSE(world->screen()->view("Wait_Panel").activeSelf());
    EXPECT_EQ(world->screen()->text("Wait_txt").text(), "Loading");
    ASSERT_EQ(rootSpecs().size(), 1u);
    EXPECT_EQ(rootSpecs()[0]["tag"], "root");
    EXPECT_EQ(rootSpecs()[0]["wires"],
              nlohmann::json::parse(R"({"Home_btn":"Home","Oops_Close_btn":"Hide:Oops_Panel"})"));
    EXPECT_EQ(journal.front(), "root:bind");

    // A screen without a behaviour of that type gets the fragment's own.
    platform.assets.files["screens/Bare.json"] = R"({"fragments":["Panels"]})";
    world->loadScreenNow("Bare");
    EXPECT_EQ(topLevel(), (std::vector<std::string>{"Wait_Panel", "Oops_Panel"}));
    ASSERT_EQ(rootSpecs().size(), 1u);
    EXPECT_EQ(rootSpecs()[0], nlohmann::json::parse(kPanels)["behaviours"][0]);

    // Without "fragments" a design is taken as it is.
    world->loadScreenNow("Second");
    EXPECT_EQ(topLevel(), (std::vector<std::string>{"Again"}));
}

TEST_F(FragmentFixture, ExceptLeavesViewsOutWithTheirWiring) {
    platform.assets.files["screens/Less.json"] = R"({
        "fragments":[{"name":"Panels","except":["Oops_Close_btn","Wait_Panel"]}],
        "views":[{"name":"Wait_Panel","kind":"panel","children":[{"name":"Spinner","kind":"image"}]}]})";
    world->loadScreenNow("Less");
    EXPECT_EQ(topLevel(), (std::vector<std::string>{"Wait_Panel", "Oops_Panel"}));
    EXPECT_NE(world->screen()->find("Spinner"), nullptr);  // the screen's own
    EXPECT_EQ(world->screen()->find("Wait_txt"), nullptr);
    EXPECT_EQ(world->screen()->find("Oops_Close_btn"), nullptr);
    ASSERT_EQ(rootSpecs().size(), 1u);
    EXPECT_TRUE(rootSpecs()[0]["wires"].empty());
}

TEST_F(FragmentFixture, TemplatesOfAFragmentJoinTheScreensAndClashLikeViews) {
    platform.assets.files["fragments/Burst.json"] = R"({"templates":[
        {"name":"Spark","kind":"image","behaviours":[{"type":"Probe","tag":"spark"}]}]})";
    platform.assets.files["screens/Sky.json"] = R"({"fragments":["Burst"],
        "views":[{"name":"List"}],"templates":[{"name":"Row"}]})";
    world->loadScreenNow("Sky");
    Screen& sky = *world->screen();
    EXPECT_TRUE(sky.hasTemplate("Row"));
    ASSERT_TRUE(sky.hasTemplate("Spark"));
    View& spark = sky.instantiate("Spark", sky.view("List"));
    EXPECT_EQ(spark.kind(), ViewKind::Image);
    EXPECT_EQ(sky.find("Spark"), &spark);

    const struct {
        const char* why;
        const char* design;
        const char* message;
    } clashes[] = {
        {"a screen view of the template's name",
         R"({"fragments":["Burst"],"views":[{"name":"Spark"}]})",
         "the view \"Spark\" of the fragment \"Burst\" is also declared at Clash/Spark"},
        {"a screen template of the same name",
         R"({"fragments":["Burst"],"templates":[{"name":"Spark"}]})", "Clash#templates/Spark"},
    };
    for (const auto& c : clashes) {
        SCOPED_TRACE(c.why);
        platform.assets.files["screens/Clash.json"] = c.design;
        try {
            world->loadScreenNow("Clash");
            ADD_FAILURE() << "loaded";
        } catch (const ScreenLoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    platform.assets.files["fragments/Burst.json"] = R"({"templates":{"name":"Spark"}})";
    platform.assets.files["screens/Clash.json"] = R"({"fragments":["Burst"]})";
    EXPECT_THROW(world->loadScreenNow("Clash"), ScreenLoadError);
}

TEST_F(FragmentFixture, ClashesAndFaultsFailTheLoad) {
    struct Case {
        const char* why;
        const char* design;
        const char* message;  // a part of the error
    };
    const std::vector<Case> cases = {
        {"a nested name on both sides",
         R"({"fragments":["Panels"],"views":[{"name":"Box","children":[{"name":"Wait_txt"}]}]})",
         "the view \"Wait_txt\" of the fragment \"Panels\" is also declared at Clash/Box/Wait_txt"},
        {"a template of a fragment view's name",
         R"({"fragments":["Panels"],"templates":[{"name":"Oops_Close_btn"}]})",
         "\"Oops_Close_btn\""},
        {"the same fragment twice", R"({"fragments":["Panels","Panels"]})",
         "is also declared at Clash<Panels>/"},
        {"an entry set on both sides",
         R"({"fragments":["Panels"],"behaviours":[{"type":"Probe","wires":{"Oops_Close_btn":"x"}}]})",
         "the Probe parameter \"wires\" entry \"Oops_Close_btn\" is set by the screen and by the "
         "fragment \"Panels\""},
        {"a plain parameter on both sides",
         R"({"fragments":["Panels"],"behaviours":[{"type":"Probe","tag":"mine"}]})",
         "the Probe parameter \"tag\""},
        {"an unknown fragment", R"({"fragments":["Nope"]})", "no fragment \"Nope\""},
        {"a path for a name", R"({"fragments":["../screens/First"]})", "no fragment"},
        {"leaving out what is not there",
         R"({"fragments":[{"name":"Panels","except":["Nowhere"]}]})",
         "the fragment \"Panels\" has no view \"Nowhere\" to leave out"},
        {"not a list", R"({"fragments":"Panels"})", "\"fragments\" must be a list"},
        {"a malformed entry", R"({"fragments":[{"except":[]}]})", "a fragment is a name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        platform.assets.files["screens/Clash.json"] = c.design;
        try {
            world->loadScreenNow("Clash");
            ADD_FAILURE() << "loaded";
        } catch (const ScreenLoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    platform.assets.files["fragments/Broken.json"] = R"({"views":[)";
    platform.assets.files["screens/Clash.json"] = R"({"fragments":["Broken"]})";
    EXPECT_THROW(world->loadScreenNow("Clash"), ScreenLoadError);
}

}  // namespace
}  // namespace kw

namespace kw {
namespace {

struct Clock {
    virtual ~Clock() = default;
    virtual int seconds() const = 0;
};

// A behaviour registered under an interface it implements, not as itself.
class Timekeeper : public Behaviour, public Clock {
  public:
    using Behaviour::Behaviour;
    void awake() override { world().setInstance<Clock>(this); }
    int seconds() const override { return 30; }
};
KW_REGISTER_BEHAVIOUR(Timekeeper);

TEST(Instances, RegistrationUnderAnInterfaceEndsWithTheObject) {
    test::EnginePlatform platform;
    platform.assets.files["screens/A.json"] =
        R"({"views":[{"name":"T","behaviours":[{"type":"Timekeeper"}]}]})";
    platform.assets.files["screens/B.json"] = R"({"views":[]})";
    World world(platform.get());
    world.loadScreen("A");
    ASSERT_NE(world.instance<Clock>(), nullptr);
    EXPECT_EQ(world.instance<Clock>()->seconds(), 30);
    world.loadScreenNow("B");
    EXPECT_EQ(world.instance<Clock>(), nullptr);
}

}  // namespace
}  // namespace kw
