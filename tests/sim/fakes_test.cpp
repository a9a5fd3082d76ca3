// Scripts of the smaller fakes: random precedence, settings separation, ad outcomes,
// device files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "sim/SimFailure.hpp"
#include "sim/SimPlatform.hpp"

namespace kw::sim {
namespace {

using platform::AdEvent;
using platform::AdKind;

TEST(SimRandom, ScriptedValuesComeFirstWithoutDisturbingTheSeededSequence) {
    SimRandom scripted(7), plain(7);
    scripted.queueInts({3, 0});
    scripted.queueFloats({0.75f});

    EXPECT_EQ(scripted.range(0, 5), 3);
    EXPECT_FLOAT_EQ(scripted.range(0.5f, 1.0f), 0.75f);
    EXPECT_EQ(scripted.range(0, 5), 0);
    // The script used up, the generator continues from where a fresh one starts.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(scripted.range(0, 1000), plain.range(0, 1000));
    for (int i = 0; i < 200; ++i) {
        const float v = scripted.range(0.6f, 0.95f);
        EXPECT_GE(v, 0.6f);
        EXPECT_LE(v, 0.95f);
    }
    EXPECT_EQ(scripted.range(4, 4), 4);

    scripted.queueInts({5});
    EXPECT_THROW(scripted.range(0, 5), SimFailure) << "5 is outside [0, 5)";
    scripted.queueFloats({1.5f});
    EXPECT_THROW(scripted.range(0.0f, 1.0f), SimFailure);
}

TEST(SimSettings, TextAndIntegerOfOneKeyAreSeparateAndWritesAreRecordedInOrder) {
    SimSettingsStore s;
    s.presetInt("Sound", 1);
    EXPECT_EQ(s.getString("Sound", "none"), "none");
    EXPECT_TRUE(s.hasKey("Sound"));

    s.setString("Sound", "off");
    s.setInt("Coins", 5);
    s.setInt("Sound", 0);
    EXPECT_EQ(s.getString("Sound"), "off");
    EXPECT_EQ(s.getInt("Sound", 9), 0);
    EXPECT_EQ(s.getInt("Missing", 9), 9);
    EXPECT_FALSE(s.hasKey("Missing"));

    ASSERT_EQ(s.writes().size(), 3u) << "a preset must not count as a write";
    EXPECT_EQ(s.writes()[0].key, "Sound");
    EXPECT_FALSE(s.writes()[0].isInt);
    EXPECT_EQ(s.writes()[1].key, "Coins");
    EXPECT_EQ(s.writesTo("Sound").size(), 2u);
    EXPECT_TRUE(s.writesTo("Sound")[1].isInt);
}

TEST(SimAds, ShownFullScreenAdsRaiseTheirScriptedNotices) {
    struct Case {
        const char* name;
        AdKind kind;
        SimAdOutcome outcome;
        bool load;
        std::vector<AdEvent> events;
    };
    const std::vector<Case> cases = {
        {"rewarded watched",
         AdKind::Rewarded,
         SimAdOutcome::Watched,
         true,
         {AdEvent::Loaded, AdEvent::Opened, AdEvent::Earned, AdEvent::Closed}},
        {"rewarded closed early",
         AdKind::Rewarded,
         SimAdOutcome::ClosedEarly,
         true,
         {AdEvent::Loaded, AdEvent::Opened, AdEvent::Closed}},
        {"interstitial",
         AdKind::Interstitial,
         SimAdOutcome::Watched,
         true,
         {AdEvent::Loaded, AdEvent::Opened, AdEvent::Closed}},
        {"not loaded", AdKind::Rewarded, SimAdOutcome::Watched, false, {AdEvent::FailedToShow}},
        {"fails to show",
         AdKind::Rewarded,
         SimAdOutcome::FailsToShow,
         true,
         {AdEvent::Loaded, AdEvent::FailedToShow}},
    };
    for (const auto& c : cases) {
        SimPlatform p;
        p.ads.setOutcome(c.outcome);
        p.ads.setReward("coins", 20);
        std::vector<platform::AdNotice> seen;
        p.ads.setListener([&](const platform::AdNotice& n) { seen.push_back(n); });
        if (c.load) p.ads.load(c.kind, "u1");
        p.queue().drain();
        p.ads.show(c.kind, "u1");
        p.queue().drain();

        std::vector<AdEvent> events;
        for (const auto& n : seen) events.push_back(n.event);
        EXPECT_EQ(events, c.events) << c.name;
        for (const auto& n : seen)
            if (n.event == AdEvent::Earned) {
                EXPECT_EQ(n.message, "coins");
                EXPECT_EQ(n.amount, 20);
            }
        EXPECT_FALSE(p.ads.isLoaded(c.kind, "u1")) << c.name << ": a shown ad stays loaded";
    }
}

TEST(SimDevice, WritesFilesOnlyBelowItsFoldersAndRemovesThemAtTheEnd) {
    std::filesystem::path root;
    {
        SimPlatform p;
        auto& d = p.device;
        root = d.root();
        const std::string shot = d.picturesPath() + "/shots/a.png";
        ASSERT_TRUE(d.writeFile(shot, SimDevice::tinyPng()));
        std::ifstream in(shot, std::ios::binary);
        std::vector<unsigned char> back((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(back, SimDevice::tinyPng());

        EXPECT_FALSE(d.writeFile(d.dataPath() + "/../../escape.png", {1}));
        EXPECT_FALSE(d.writeFile("relative.png", {1}));
        d.setWriteFails(true);
        EXPECT_FALSE(d.writeFile(d.dataPath() + "/b.png", {1}));
        EXPECT_EQ(d.writtenFiles().size(), 1u);
    }
    EXPECT_FALSE(std::filesystem::exists(root));
}

}  // namespace
}  // namespace kw::sim
