/*
 * Maps source numbers to channels, each holding the clip, loop, volume and playing state, plus a
 * Qt player and output when sound is on. Calls update the channel first and then the player if
 * there is one, and calls on an unknown source do nothing. A clip must be set before play() has an
 * effect. One-shot sounds bypass the channels and use temporary players.
 */
#include "desktop/src/platform/QtAudioPlayer.hpp"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

namespace kw::desktop {

QtAudioPlayer::QtAudioPlayer(const FileAssets& assets, bool muted)
    : assets_(assets), owner_(std::make_unique<QObject>()) {
    silent_ = muted || QMediaDevices::audioOutputs().isEmpty();
}

QtAudioPlayer::~QtAudioPlayer() = default;

QtAudioPlayer::Channel* QtAudioPlayer::channel(Source source) {
    auto it = channels_.find(source);
    return it == channels_.end() ? nullptr : &it->second;
}

platform::AudioPlayer::Source QtAudioPlayer::createSource() {
    const Source id = next_++;
    Channel& c = channels_[id];
    if (!silent_) {
        c.output = new QAudioOutput(owner_.get());
        c.player = new QMediaPlayer(owner_.get());
        c.player->setAudioOutput(c.output);
        // A clip that ends by itself clears the flag here, since no call from the game marks that
        // moment. The channel is looked up by id, so the handler holds no pointer into the map.
        QObject::connect(c.player, &QMediaPlayer::playbackStateChanged, owner_.get(),
                         [this, id](QMediaPlayer::PlaybackState state) {
                             if (state == QMediaPlayer::StoppedState)
                                 if (Channel* ch = channel(id)) ch->playing = false;
                         });
    }
    return id;
}

void QtAudioPlayer::applyClip(Channel& c) {
    if (!c.player) return;
    const auto file = assets_.resolve(c.clip);
    std::error_code ec;
    // Clearing the source drops the previous clip; otherwise play() would start the old sound
    // under the new clip's name.
    if (file.empty() || !std::filesystem::is_regular_file(file, ec))
        c.player->setSource(QUrl());
    else
        c.player->setSource(QUrl::fromLocalFile(QString::fromStdString(file.string())));
}

void QtAudioPlayer::setClip(Source source, const std::string& clipAsset) {
    Channel* c = channel(source);
    if (!c) return;
    c->clip = clipAsset;
    // A new clip does not start by itself, even if the old one was playing; play() must follow.
    c->playing = false;
    applyClip(*c);
}

void QtAudioPlayer::setLoop(Source source, bool loop) {
    Channel* c = channel(source);
    if (!c) return;
    c->loop = loop;
    if (c->player) c->player->setLoops(loop ? QMediaPlayer::Infinite : QMediaPlayer::Once);
}

void QtAudioPlayer::setVolume(Source source, float volume) {
    Channel* c = channel(source);
    if (!c) return;
    // Clamped to 0..1: 1.5 is kept as 1 and -0.2 as 0.
    c->volume = volume < 0 ? 0 : (volume > 1 ? 1 : volume);
    if (c->output) c->output->setVolume(c->volume);
}

void QtAudioPlayer::play(Source source) {
    Channel* c = channel(source);
    if (!c || c->clip.empty()) return;
    // The flag is set even when there is no player or no file to play, so isPlaying() does not
    // depend on the machine's sound.
    c->playing = true;
    if (c->player && !c->player->source().isEmpty()) c->player->play();
}

void QtAudioPlayer::pause(Source source) {
    Channel* c = channel(source);
    if (!c) return;
    c->playing = false;
    if (c->player) c->player->pause();
}

void QtAudioPlayer::stop(Source source) {
    Channel* c = channel(source);
    if (!c) return;
    c->playing = false;
    if (c->player) c->player->stop();
}

void QtAudioPlayer::playOneShot(Source source, const std::string& clipAsset, float volume) {
    // The source only has to exist; its own clip, loop and volume are neither used nor changed.
    if (!channel(source) || silent_) return;
    const auto file = assets_.resolve(clipAsset);
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return;
    // A player of its own, so the source's clip keeps playing; it removes itself when done.
    auto* output = new QAudioOutput(owner_.get());
    // Both objects belong to owner_, so a sound still playing at shutdown is freed with it.
    auto* player = new QMediaPlayer(owner_.get());
    output->setVolume(volume);
    player->setAudioOutput(output);
    player->setSource(QUrl::fromLocalFile(QString::fromStdString(file.string())));
    QObject::connect(player, &QMediaPlayer::playbackStateChanged, player,
                     [player, output](QMediaPlayer::PlaybackState state) {
                         if (state != QMediaPlayer::StoppedState) return;
                         // Deletion is deferred because this handler runs inside the player's own
                         // signal.
                         player->deleteLater();
                         output->deleteLater();
                     });
    player->play();
}

bool QtAudioPlayer::isPlaying(Source source) {
    Channel* c = channel(source);
    return c && c->playing;
}

}  // namespace kw::desktop
