#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/engine/Behaviour.hpp"
#include "game/platform/AudioPlayer.hpp"
#include "game/shell/ShellTargets.hpp"

namespace kw {

// One entry of the clip table: a clip name (several entries may share one), its sound
// asset, its own player and whether that player repeats the clip.
struct SounsManager {
    std::string name;
    std::string audioClip;  // asset path of the sound file
    platform::AudioPlayer::Source AudioSource = -1;
    bool IsLoop = false;
};

// The audio service: background music and short sounds played by clip name. The two
// settings switches "Sound" and "Music" (1 on, anything else off, 1 when absent) are
// read at every call. Lives for the whole run (created on the start screen; a second
// copy removes itself); reach it as AudioManager::Inst(world), or from other folders as the
// shell's AudioService.
//
// The clip table comes from the screen design's "clips" parameter
// ([{"name", "clip", "loop"}]) or, when the design gives none, from ClipTable.
// It also passes the application's return to the foreground on to the app-open ad.
class AudioManager : public Behaviour, public AudioService {
  public:
    AudioManager(World& world, View* host, const nlohmann::json& params);
    ~AudioManager() override;

    static AudioManager* Inst(World& world);

    std::vector<SounsManager> sounsManagers;

    // The switches in the settings store.
    int Sound() const override;
    void SetSound(int value) override;
    int Music() const override;
    void SetMusic(int value) override;

    // Sound channel: when "Sound" is 1, starts every entry named `name` from the beginning.
    void S_Play(const std::string& name) override;
    // Music channel: when "Music" is 1, starts every entry named `name` from the
    // beginning at volume 0.5.
    void M_Play(const std::string& name) override;
    // When "Sound" is 1, pauses every entry named `name`.
    void S_Pause(const std::string& name) override;
    // Stops every entry named `name`, whatever the switches.
    void Stop(const std::string& name) override;
    // Pauses every entry of the table, whatever the switches.
    void StopAll() override;

    // The application came back to the foreground: shows the app-open ad if one is ready.
    void OnAppForeground();

    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    platform::AudioPlayer* player() const;
    template <class Fn>
    void forEachNamed(const std::string& name, Fn fn);

    bool created_ = false;
    bool subscribed_ = false;
};

}  // namespace kw
