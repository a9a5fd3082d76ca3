#pragma once
#include <QObject>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "desktop/src/platform/FileAssets.hpp"
#include "game/platform/AudioPlayer.hpp"

class QMediaPlayer;
class QAudioOutput;

namespace kw::desktop {

// Audio through Qt Multimedia: one media player per source, clips read from the assets
// folder. Without an audio device (or when muted) it keeps each source's state and plays
// nothing, so the game behaves the same.
class QtAudioPlayer : public platform::AudioPlayer {
  public:
    QtAudioPlayer(const FileAssets& assets, bool muted);
    ~QtAudioPlayer() override;

    Source createSource() override;
    void setClip(Source source, const std::string& clipAsset) override;
    void setLoop(Source source, bool loop) override;
    void setVolume(Source source, float volume) override;
    void play(Source source) override;
    void pause(Source source) override;
    void stop(Source source) override;
    void playOneShot(Source source, const std::string& clipAsset, float volume) override;
    bool isPlaying(Source source) override;

    bool silent() const { return silent_; }

  private:
    struct Channel {
        std::string clip;
        bool loop = false;
        float volume = 1;
        bool playing = false;
        QMediaPlayer* player = nullptr;  // null when silent or the clip has no file
        QAudioOutput* output = nullptr;
    };
    Channel* channel(Source source);
    void applyClip(Channel& channel);

    const FileAssets& assets_;
    bool silent_;
    std::unique_ptr<QObject> owner_;  // parent of the players
    std::map<Source, Channel> channels_;
    Source next_ = 1;
};

}  // namespace kw::desktop
