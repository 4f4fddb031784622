/*
 * Turns audio calls into a file by mixing late. Each call that changes the sound first writes the
 * samples up to the clock's present in the old state, and then changes the mixer. In the other
 * order the change would also be heard in time already past.
 */
#include "platform/audio/RecordingAudioBackend.h"

#include <vector>

#include "platform/world/Clock.h"

namespace rg {

RecordingAudioBackend::RecordingAudioBackend(SynthRecipes recipes, const Clock& clock)
    : mixer_(std::move(recipes), kRate), clock_(clock) {}

RecordingAudioBackend::~RecordingAudioBackend() {
    Finish();
}

void RecordingAudioBackend::CatchUp() {
    // An absolute sample count, so rounding does not add up over frames: at 0.5 s it is 22050, and
    // with 21315 written 735 more are mixed.
    const int64_t due = static_cast<int64_t>(clock_.unscaledTime() * kRate);
    constexpr int64_t kChunk = 4096;
    float buffer[kChunk];
    while (written_ < due) {
        const int n = static_cast<int>(std::min(kChunk, due - written_));
        mixer_.Mix(buffer, n);
        wav_.Write(buffer, static_cast<size_t>(n));
        written_ += n;
    }
}

void RecordingAudioBackend::Finish() {
    CatchUp();
    wav_.Close();
}

AudioBackend::Voice RecordingAudioBackend::Play(const std::string& clipKey, float volume, bool loop) {
    CatchUp();
    return mixer_.Play(clipKey, volume, loop);
}

void RecordingAudioBackend::Stop(Voice voice) {
    CatchUp();
    mixer_.Stop(voice);
}

void RecordingAudioBackend::SetVoiceVolume(Voice voice, float volume) {
    CatchUp();
    mixer_.SetVoiceVolume(voice, volume);
}

void RecordingAudioBackend::SetVoicePitch(Voice voice, float pitch) {
    CatchUp();
    mixer_.SetVoicePitch(voice, pitch);
}

void RecordingAudioBackend::SetListenerVolume(float volume) {
    CatchUp();
    mixer_.SetListenerVolume(volume);
}

}  // namespace rg
