#pragma once
#include <string>

namespace kw::platform {

// Audio output by source. A source plays one clip at a time; clips are named by
// the asset path of their sound file. Silent platforms accept every call.
class AudioPlayer {
  public:
    using Source = int;
    virtual ~AudioPlayer() = default;
    virtual Source createSource() = 0;
    virtual void setClip(Source source, const std::string& clipAsset) = 0;
    virtual void setLoop(Source source, bool loop) = 0;
    virtual void setVolume(Source source, float volume) = 0;  // 0..1
    virtual void play(Source source) = 0;
    virtual void pause(Source source) = 0;
    virtual void stop(Source source) = 0;
    // Plays a clip once on the source without replacing its current clip.
    virtual void playOneShot(Source source, const std::string& clipAsset, float volume) = 0;
    virtual bool isPlaying(Source source) = 0;
};

}  // namespace kw::platform
