// The audio service: its clip table, the two switches read at each call, the second
// copy, and the foreground notice passed on to the app-open ad.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "game/audio/AudioManager.hpp"
#include "game/engine/World.hpp"
#include "game/shell/ShellTargets.hpp"
#include "sim/SimGame.hpp"

namespace kw {
namespace {

const char* kDesign = R"({"name": "Audio", "views": [
    {"name": "AudioManager", "kind": "node", "behaviours": [{"type": "AudioManager"}]}]})";
// A design table in which two entries share a name.
const char* kTwinDesign = R"({"name": "Twin", "views": [
    {"name": "AudioManager", "kind": "node", "behaviours": [{"type": "AudioManager",
     "clips": [{"name": "Win", "clip": "sounds/Win.wav"},
               {"name": "Win", "clip": "sounds/Win2.wav"},
               {"name": "qui_bg", "clip": "sounds/qui_bg.wav", "loop": true}]}]}]})";

// A game showing a screen with the audio service, switches set before it starts.
struct Rig {
    explicit Rig(std::optional<int> sound = std::nullopt, std::optional<int> music = std::nullopt,
                 const char* screen = "Audio") {
        game.platform().assets.put("screens/Audio.json", kDesign);
        game.platform().assets.put("screens/Twin.json", kTwinDesign);
        setSwitches(sound, music);
        game.loadScreen(screen);
        game.frame();
        audio = AudioManager::Inst(game.world());
        if (!audio) throw std::runtime_error("no audio service");
    }
    void setSwitches(std::optional<int> sound, std::optional<int> music) {
        if (sound) game.platform().settings.setInt("Sound", *sound);
        if (music) game.platform().settings.setInt("Music", *music);
    }
    // The sources of the entries with this name, in table order.
    std::vector<sim::SimAudioSource> sources(const std::string& name) const {
        std::vector<sim::SimAudioSource> out;
        for (const auto& entry : audio->sounsManagers)
            if (entry.name == name) out.push_back(player().source(entry.AudioSource));
        return out;
    }
    sim::SimAudioSource source(const std::string& name) const { return sources(name).at(0); }
    sim::SimAudioPlayer& player() const { return const_cast<sim::SimGame&>(game).platform().audio; }

    sim::SimGame game;
    AudioManager* audio = nullptr;
};

TEST(AudioManager, EveryClipGetsItsOwnPlayerAndTheMusicLoops) {
    Rig rig;
    const std::vector<std::string> names = {
        "Intro_bg",     "mainmanu_bg",    "qui_bg",   "audincepoll", "audincefinish",
        "countdowun",   "opabtionselect", "rightans", "wrongans",    "swipe",
        "coinsganaret", "coinsmove",      "Win",      "Loss"};
    ASSERT_EQ(rig.audio->sounsManagers.size(), names.size());
    EXPECT_EQ(rig.player().sourceCount(), names.size());
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        const auto s = rig.source(name);
        EXPECT_EQ(s.clip, "sounds/" + name + ".wav");
        EXPECT_FALSE(s.playing);  // nothing starts on its own
        EXPECT_EQ(s.loop, name.ends_with("_bg") || name == "audincepoll" || name == "countdowun");
    }

    // A second service removes itself and makes no players; the first survives.
    auto* first = rig.audio;
    rig.game.loadScreen("Audio");
    rig.game.frame();
    EXPECT_EQ(AudioManager::Inst(rig.game.world()), first);
    EXPECT_EQ(rig.player().sourceCount(), names.size());
}

TEST(AudioManager, TheSwitchesDecideEachCall) {
    using Op = void (AudioManager::*)(const std::string&);
    struct Case {
        const char* what;
        std::optional<int> sound, music;  // nullopt: key absent
        Op op;
        const char* clip;
        bool playing;
    };
    const Case cases[] = {
        {"absent switches are on", std::nullopt, std::nullopt, &AudioManager::S_Play, "Win", true},
        {"sound off: no sound", 0, 1, &AudioManager::S_Play, "Win", false},
        {"sound off: music plays", 0, 1, &AudioManager::M_Play, "mainmanu_bg", true},
        {"any value but 1 is off", 2, 2, &AudioManager::M_Play, "mainmanu_bg", false},
        {"music off: no music", 1, 0, &AudioManager::M_Play, "qui_bg", false},
        {"music off: sound plays", 1, 0, &AudioManager::S_Play, "countdowun", true},
        {"names are exact", 1, 1, &AudioManager::S_Play, "win", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Rig rig(c.sound, c.music);
        (rig.audio->*c.op)(c.clip);
        bool anyPlaying = false;
        for (const auto& entry : rig.audio->sounsManagers)
            anyPlaying = anyPlaying || rig.player().source(entry.AudioSource).playing;
        EXPECT_EQ(anyPlaying, c.playing);
    }
}

TEST(AudioManager, PlayRestartsMusicAtHalfVolumeAndBothTwinsStart) {
    Rig rig;
    rig.audio->M_Play("mainmanu_bg");
    rig.player().clearCalls();
    rig.audio->M_Play("mainmanu_bg");  // already playing: from the beginning again
    const auto id = std::to_string(rig.audio->sounsManagers[1].AudioSource);
    EXPECT_EQ(rig.player().calls(),
              (std::vector<std::string>{"stop " + id, "play " + id, "volume " + id + " 0.5"}));
    EXPECT_TRUE(rig.source("mainmanu_bg").playing);

    Rig twin(1, 1, "Twin");
    twin.audio->S_Play("Win");
    const auto wins = twin.sources("Win");
    ASSERT_EQ(wins.size(), 2u);
    EXPECT_TRUE(wins[0].playing);
    EXPECT_TRUE(wins[1].playing);
    EXPECT_FALSE(twin.source("qui_bg").playing);
}

TEST(AudioManager, PauseStopAndStopAllFollowTheirOwnSwitchRules) {
    Rig rig(1, 1);
    rig.audio->S_Play("countdowun");
    rig.audio->M_Play("qui_bg");
    rig.setSwitches(1, 0);
    EXPECT_TRUE(rig.source("qui_bg").playing);  // a switch change does not stop what plays
    rig.audio->S_Pause("countdowun");
    EXPECT_TRUE(rig.source("countdowun").paused);

    rig.audio->S_Play("countdowun");
    rig.setSwitches(0, 0);
    rig.audio->S_Pause("countdowun");  // the sound switch is off: nothing paused
    EXPECT_TRUE(rig.source("countdowun").playing);
    rig.audio->Stop("countdowun");  // Stop ignores the switches
    EXPECT_FALSE(rig.source("countdowun").playing);
    EXPECT_FALSE(rig.source("countdowun").paused);

    rig.audio->StopAll();  // pauses everything, sounds too
    EXPECT_TRUE(rig.source("qui_bg").paused);
    for (const auto& entry : rig.audio->sounsManagers)
        EXPECT_FALSE(rig.player().source(entry.AudioSource).playing) << entry.name;
}

struct AppOpenProbe : AppOpenAds {
    void LoadAd() override {}
    void ShowAdIfAvailable() override { ++shows; }
    int shows = 0;
};

TEST(AudioManager, ReturnToTheForegroundAsksTheAppOpenAd) {
    Rig rig;
    auto probe = std::make_unique<AppOpenProbe>();
    rig.game.world().setInstance<AppOpenAds>(probe.get());
    rig.game.platform().ads.foreground();
    rig.game.frame();
    rig.game.platform().ads.foreground();
    rig.game.frame();
    EXPECT_EQ(probe->shows, 2);
    rig.game.world().clearInstance<AppOpenAds>(probe.get());
    rig.game.platform().ads.foreground();  // no app-open service yet: nothing happens
    rig.game.frame();
    EXPECT_EQ(probe->shows, 2);
}

}  // namespace
}  // namespace kw
