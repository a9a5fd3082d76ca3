#include "sim/SimAudioPlayer.hpp"

#include <algorithm>
#include <sstream>

#include "sim/SimFailure.hpp"

namespace kw::sim {

namespace {
std::string number(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}
}  // namespace

SimAudioSource& SimAudioPlayer::at(Source source, const char* call) {
    if (source < 1 || static_cast<std::size_t>(source) > sources_.size())
        throw SimFailure(std::string("audio ") + call + " on source " + std::to_string(source) +
                         ", which was never created");
    return sources_[static_cast<std::size_t>(source) - 1];
}

const SimAudioSource& SimAudioPlayer::source(Source source) const {
    if (source < 1 || static_cast<std::size_t>(source) > sources_.size())
        throw SimFailure("no audio source " + std::to_string(source));
    return sources_[static_cast<std::size_t>(source) - 1];
}

platform::AudioPlayer::Source SimAudioPlayer::createSource() {
    sources_.emplace_back();
    const auto id = static_cast<Source>(sources_.size());
    calls_.push_back("create " + std::to_string(id));
    return id;
}

void SimAudioPlayer::setClip(Source source, const std::string& clipAsset) {
    auto& s = at(source, "setClip");
    // A new clip stops the source, as on the device; play() starts it.
    if (s.clip != clipAsset) s.playing = s.paused = false;
    s.clip = clipAsset;
    calls_.push_back("clip " + std::to_string(source) + " " + clipAsset);
}

void SimAudioPlayer::setLoop(Source source, bool loop) {
    at(source, "setLoop").loop = loop;
    calls_.push_back("loop " + std::to_string(source) + (loop ? " on" : " off"));
}

void SimAudioPlayer::setVolume(Source source, float volume) {
    at(source, "setVolume").volume = std::clamp(volume, 0.0f, 1.0f);
    calls_.push_back("volume " + std::to_string(source) + " " + number(volume));
}

void SimAudioPlayer::play(Source source) {
    auto& s = at(source, "play");
    s.playing = !s.clip.empty();
    s.paused = false;
    ++s.plays;
    calls_.push_back("play " + std::to_string(source));
}

void SimAudioPlayer::pause(Source source) {
    auto& s = at(source, "pause");
    if (s.playing) s.paused = true;
    s.playing = false;
    calls_.push_back("pause " + std::to_string(source));
}

void SimAudioPlayer::stop(Source source) {
    auto& s = at(source, "stop");
    s.playing = false;
    s.paused = false;
    calls_.push_back("stop " + std::to_string(source));
}

void SimAudioPlayer::playOneShot(Source source, const std::string& clipAsset, float volume) {
    at(source, "playOneShot").oneShots.emplace_back(clipAsset, volume);
    oneShots_.push_back(clipAsset);
    calls_.push_back("oneshot " + std::to_string(source) + " " + clipAsset);
}

bool SimAudioPlayer::isPlaying(Source source) {
    return at(source, "isPlaying").playing;
}

bool SimAudioPlayer::playingClip(const std::string& clipAsset) const {
    return std::any_of(sources_.begin(), sources_.end(),
                       [&](const SimAudioSource& s) { return s.playing && s.clip == clipAsset; });
}

}  // namespace kw::sim
