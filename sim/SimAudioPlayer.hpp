#pragma once
#include <string>
#include <utility>
#include <vector>

#include "game/platform/AudioPlayer.hpp"

namespace kw::sim {

struct SimAudioSource {
    std::string clip;
    bool loop = false;
    float volume = 1;
    bool playing = false;
    bool paused = false;
    int plays = 0;                                        // play() calls
    std::vector<std::pair<std::string, float>> oneShots;  // clip, volume
};

// Audio without sound: keeps the state of every source and the calls in order. A call
// on a source that was never created is a fault of the game and throws SimFailure.
class SimAudioPlayer : public platform::AudioPlayer {
  public:
    Source createSource() override;
    void setClip(Source source, const std::string& clipAsset) override;
    void setLoop(Source source, bool loop) override;
    void setVolume(Source source, float volume) override;
    void play(Source source) override;
    void pause(Source source) override;
    void stop(Source source) override;
    void playOneShot(Source source, const std::string& clipAsset, float volume) override;
    bool isPlaying(Source source) override;

    std::size_t sourceCount() const { return sources_.size(); }
    const SimAudioSource& source(Source source) const;
    // Whether any source is playing this clip (looped or not).
    bool playingClip(const std::string& clipAsset) const;
    // Every one-shot on every source, in order.
    const std::vector<std::string>& oneShots() const { return oneShots_; }
    // Every call in order: "create 1", "clip 1 <asset>", "loop 1 on", "volume 1 0.5",
    // "play 1", "pause 1", "stop 1", "oneshot 1 <asset>".
    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

  private:
    SimAudioSource& at(Source source, const char* call);

    std::vector<SimAudioSource> sources_;
    std::vector<std::string> oneShots_;
    std::vector<std::string> calls_;
};

}  // namespace kw::sim
