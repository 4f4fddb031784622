/*
 * Keeps a bounded history of plays and a list of the voices still live. Nothing here ends a voice
 * by time: it stays live until Stop is called for it, so whoever plays a clip has to stop it.
 * Clear resets the history and the stop count but leaves the live voices and the numbering alone.
 */
#include "platform/audio/NullAudioBackend.h"

#include <algorithm>

#include "platform/world/Clock.h"

namespace rg {

AudioBackend::Voice NullAudioBackend::Play(const std::string& clipKey, float volume, bool loop) {
    Voice v = nextVoice_++;
    auto key = keys_.find(clipKey);
    if (key == keys_.end()) key = keys_.insert(clipKey).first;
    // At 4096 records the oldest 2048 go in one erase, so the rest are moved once per 2048 plays,
    // not on every play.
    if (plays_.size() >= kPlayHistory)
        plays_.erase(plays_.begin(), plays_.begin() + static_cast<std::ptrdiff_t>(kPlayHistory / 2));
    plays_.push_back({*key, clock_ ? clock_->time() : 0.0, volume, loop, v});
    live_.push_back({v, *key, volume, 1, loop});
    return v;
}

void NullAudioBackend::Stop(Voice voice) {
    auto before = live_.size();
    std::erase_if(live_, [voice](const LiveVoice& l) { return l.voice == voice; });
    if (live_.size() != before) ++stops_;
}

void NullAudioBackend::SetVoiceVolume(Voice voice, float volume) {
    for (LiveVoice& l : live_)
        if (l.voice == voice) l.volume = volume;
}

void NullAudioBackend::SetVoicePitch(Voice voice, float pitch) {
    for (LiveVoice& l : live_)
        if (l.voice == voice) l.pitch = pitch;
}

const NullAudioBackend::LiveVoice* NullAudioBackend::Find(Voice voice) const {
    for (const LiveVoice& l : live_)
        if (l.voice == voice) return &l;
    return nullptr;
}

int NullAudioBackend::PlayCount(const std::string& clipKey) const {
    return static_cast<int>(std::count_if(plays_.begin(), plays_.end(),
                                          [&](const PlayRecord& p) { return p.clipKey == clipKey; }));
}

void NullAudioBackend::Clear() {
    plays_.clear();
    stops_ = 0;
}

}  // namespace rg
