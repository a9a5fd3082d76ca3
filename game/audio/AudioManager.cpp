#include "game/audio/AudioManager.hpp"

#include "game/audio/ClipTable.hpp"
#include "game/engine/BehaviourRegistry.hpp"
#include "game/engine/World.hpp"
#include "game/shell/ShellTargets.hpp"

namespace kw {

KW_REGISTER_BEHAVIOUR(AudioManager);

namespace {
constexpr const char* kSoundKey = "Sound";
constexpr const char* kMusicKey = "Music";
constexpr float kMusicVolume = 0.5f;
}  // namespace

AudioManager::AudioManager(World& world, View* host, const nlohmann::json& params)
    : Behaviour(world, host, params) {
    const auto clips = params.find("clips");
    if (clips != params.end() && clips->is_array()) {
        for (const auto& c : *clips) {
            if (!c.is_object() || !c.contains("name") || !c["name"].is_string()) continue;
            SounsManager entry;
            entry.name = c["name"].get<std::string>();
            entry.audioClip = c.value("clip", ClipAsset(entry.name));
            entry.IsLoop = c.value("loop", false);
            sounsManagers.push_back(std::move(entry));
        }
    } else {
        for (const auto& c : DefaultClipTable())
            sounsManagers.push_back({c.name, c.asset, -1, c.loop});
    }
}

AudioManager::~AudioManager() {
    world().clearInstance<AudioService>(this);
}

AudioManager* AudioManager::Inst(World& world) {
    return world.instance<AudioManager>();
}

platform::AudioPlayer* AudioManager::player() const {
    return created_ ? world().platform().audio : nullptr;
}

int AudioManager::Sound() const {
    return world().settings().getInt(kSoundKey, 1);
}
void AudioManager::SetSound(int value) {
    world().settings().setInt(kSoundKey, value);
}
int AudioManager::Music() const {
    return world().settings().getInt(kMusicKey, 1);
}
void AudioManager::SetMusic(int value) {
    world().settings().setInt(kMusicKey, value);
}

void AudioManager::awake() {
    if (!keepOnlyInstance(this)) return;
    world().setInstance<AudioService>(this);
    auto* audio = world().platform().audio;
    if (!audio) return;
    for (auto& entry : sounsManagers) {
        entry.AudioSource = audio->createSource();
        audio->setClip(entry.AudioSource, entry.audioClip);
        audio->setLoop(entry.AudioSource, entry.IsLoop);
    }
    created_ = true;
}

void AudioManager::start() {
    if (destroyed()) return;
    auto* ads = world().platform().ads;
    if (!ads) return;
    ads->onAppForeground([this] { OnAppForeground(); });
    subscribed_ = true;
}

void AudioManager::onDestroy() {
    if (subscribed_) world().platform().ads->onAppForeground([] {});
}

void AudioManager::OnAppForeground() {
    if (auto* appOpen = world().instance<AppOpenAds>()) appOpen->ShowAdIfAvailable();
}

template <class Fn>
void AudioManager::forEachNamed(const std::string& name, Fn fn) {
    auto* audio = player();
    if (!audio) return;
    for (auto& entry : sounsManagers)
        if (entry.name == name) fn(*audio, entry.AudioSource);
}

void AudioManager::S_Play(const std::string& name) {
    if (Sound() != 1) return;
    forEachNamed(name, [](platform::AudioPlayer& a, platform::AudioPlayer::Source s) {
        a.stop(s);
        a.play(s);
    });
}

void AudioManager::M_Play(const std::string& name) {
    if (Music() != 1) return;
    forEachNamed(name, [](platform::AudioPlayer& a, platform::AudioPlayer::Source s) {
        a.stop(s);
        a.play(s);
        a.setVolume(s, kMusicVolume);
    });
}

void AudioManager::S_Pause(const std::string& name) {
    if (Sound() != 1) return;
    forEachNamed(name,
                 [](platform::AudioPlayer& a, platform::AudioPlayer::Source s) { a.pause(s); });
}

void AudioManager::Stop(const std::string& name) {
    forEachNamed(name,
                 [](platform::AudioPlayer& a, platform::AudioPlayer::Source s) { a.stop(s); });
}

void AudioManager::StopAll() {
    auto* audio = player();
    if (!audio) return;
    for (auto& entry : sounsManagers) audio->pause(entry.AudioSource);
}

}  // namespace kw
