#include <gtest/gtest.h>

#include <QPointer>
#include <QSignalSpy>
#include <fstream>

#include "desktop/src/binding/ScreenModel.hpp"
#include "desktop/src/binding/ViewHandle.hpp"
#include "desktop/src/platform/DeveloperLog.hpp"
#include "desktop/src/platform/FileAssets.hpp"
#include "game/engine/World.hpp"
#include "tests/desktop/temp_dir.hpp"

namespace kw::desktop {
namespace {

// A World on real desktop adapters, with two small screens, and the model QML reads.
class Binding : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(dir_ / "screens");
        std::ofstream(dir_ / "screens" / "One.json") << R"({
          "name": "One",
          "views": [
            { "name": "Box", "kind": "panel", "children": [
              { "name": "Label", "kind": "text", "text": "hi" },
              { "name": "Go", "kind": "button" },
              { "name": "Bar", "kind": "slider", "min": 0, "max": 20, "value": 5 } ] },
            { "name": "List", "kind": "list" },
            { "name": "Later", "kind": "node" }
          ],
          "templates": [
            { "name": "Entry", "kind": "template", "children": [
              { "name": "Entry_txt", "kind": "text", "text": "entry" } ] } ]
        })";
        std::ofstream(dir_ / "screens" / "Two.json") << R"({
          "name": "Two", "views": [ { "name": "Label", "kind": "text", "text": "second" } ]
        })";
        platform_.events = &events_;
        platform_.assets = &assets_;
        log_.setEcho(false);
        platform_.log = &log_;
        newWorld();
    }

    void TearDown() override {
        model_.detach();
        world_.reset();
    }

    void newWorld() {
        world_.reset();
        world_ = std::make_unique<World>(platform_);
        model_.attachWorld(*world_);
    }

    ViewHandle* handle(const char* name) {
        return static_cast<ViewHandle*>(model_.view(QString::fromUtf8(name)));
    }

    test::TempDir dir_;
    FileAssets assets_{dir_.path()};
    platform::EventQueue events_;
    DeveloperLog log_;
    platform::Platform platform_;
    ScreenModel model_{"file:///assets/"};
    std::unique_ptr<World> world_;
};

TEST_F(Binding, HandlesFollowTheStateOfTheirViews) {
    world_->loadScreenNow("One");
    EXPECT_EQ(model_.screenName(), "One");
    ViewHandle* label = handle("Label");
    ViewHandle* bar = handle("Bar");
    ASSERT_TRUE(label->bound());
    EXPECT_EQ(label->text(), "hi");
    EXPECT_TRUE(label->shown());
    EXPECT_DOUBLE_EQ(bar->progress(), 0.25);

    QSignalSpy labelChanged(label, &ViewHandle::changed);
    world_->screen()->view("Label").setText("changed");
    EXPECT_EQ(labelChanged.count(), 1);
    EXPECT_EQ(label->text(), "changed");

    // Hiding the panel hides what is inside it, and QML is told about the child too.
    labelChanged.clear();
    world_->screen()->view("Box").setActive(false);
    EXPECT_GE(labelChanged.count(), 1);
    EXPECT_FALSE(label->shown());
    EXPECT_TRUE(label->active());

    // A name the screen lacks gives a handle bound to nothing, drawn as hidden.
    ViewHandle* missing = handle("Nowhere");
    EXPECT_FALSE(missing->bound());
    EXPECT_FALSE(missing->shown());
    EXPECT_EQ(model_.view("Label"), label);
}

TEST_F(Binding, InputReachesTheCoreOnlyWhileTheViewTakesIt) {
    world_->loadScreenNow("One");
    int clicks = 0;
    world_->screen()->view("Go").onClick.add([&] { ++clicks; });
    ViewHandle* go = handle("Go");
    EXPECT_TRUE(go->click());
    world_->screen()->view("Go").setInteractable(false);
    EXPECT_FALSE(go->click());
    world_->screen()->view("Go").setInteractable(true);
    world_->screen()->view("Box").setActive(false);
    EXPECT_FALSE(go->click());
    EXPECT_EQ(clicks, 1);

    world_->screen()->view("Box").setActive(true);
    handle("Bar")->setSliderValue(50);  // clamped by the core to its range
    EXPECT_FLOAT_EQ(world_->screen()->view("Bar").value(), 20);
}

TEST_F(Binding, TemplateEntriesAppearAndGoAsChildren) {
    world_->loadScreenNow("One");
    ViewHandle* list = handle("List");
    QSignalSpy childrenChanged(list, &ViewHandle::childrenChanged);
    View& entry = world_->screen()->instantiate("Entry", world_->screen()->view("List"));
    world_->screen()->instantiate("Entry", world_->screen()->view("List"));
    EXPECT_EQ(childrenChanged.count(), 2);
    ASSERT_EQ(list->children().size(), 2);

    auto* first = qobject_cast<ViewHandle*>(list->children().at(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->viewId(), entry.id());
    EXPECT_EQ(model_.byId(entry.id()), first);
    auto* text = qobject_cast<ViewHandle*>(first->find("Entry_txt"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "entry");

    // Removed at the end of the frame: the entry's handles let go of the view at once.
    const int entryId = entry.id();
    world_->screen()->destroy(entry);
    world_->tick(0.016);
    EXPECT_EQ(list->children().size(), 1);
    EXPECT_FALSE(first->bound());
    EXPECT_FALSE(text->bound());
    EXPECT_EQ(model_.byId(entryId), nullptr);
}

TEST_F(Binding, NamedHandlesMoveToTheNextScreenAndANewWorld) {
    world_->loadScreenNow("One");
    ViewHandle* label = handle("Label");
    ViewHandle* box = handle("Box");
    QSignalSpy screenChanged(&model_, &ScreenModel::screenNameChanged);

    world_->loadScreen("Two");
    world_->tick(0.016);
    EXPECT_EQ(screenChanged.count(), 1);
    EXPECT_EQ(model_.screenName(), "Two");
    EXPECT_EQ(label->text(), "second");
    EXPECT_FALSE(box->bound());

    // A restart: the old World's views are forgotten before it goes.
    newWorld();
    EXPECT_FALSE(label->bound());
    world_->loadScreenNow("One");
    EXPECT_EQ(label->text(), "hi");
    EXPECT_TRUE(box->shown());
}

TEST_F(Binding, PicturesMapToFilesOrTheImageProvider) {
    EXPECT_EQ(model_.imageUrl({}), "");
    EXPECT_EQ(model_.imageUrl({"asset:pictures/guest.png", 0, 0}),
              "file:///assets/pictures/guest.png");
    EXPECT_EQ(model_.imageUrl({"net/12", 64, 64}), "image://kw/net/12");
}

}  // namespace
}  // namespace kw::desktop
