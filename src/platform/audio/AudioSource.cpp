#include "platform/audio/AudioSource.h"

#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/math/MathUtil.h"
#include "platform/world/GameObject.h"
#include "platform/world/World.h"

namespace rg {

double AudioSource::Now() const {
    const Clock& clock = world().time();
    return useUnscaledTime ? clock.unscaledTime() : clock.time();
}

void AudioSource::SetVolume(float volume) {
    volume_ = math::Clamp01(volume);
    if (playing_) AudioSystem::Of(world()).backend().SetVoiceVolume(voice_, volume_);
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = pitch;
    if (playing_) AudioSystem::Of(world()).backend().SetVoicePitch(voice_, pitch_);
}

void AudioSource::Play() {
    if (!clip_) return;
    Stop();
    AudioBackend& backend = AudioSystem::Of(world()).backend();
    voice_ = backend.Play(clip_->key, volume_, loop);
    if (pitch_ != 1) backend.SetVoicePitch(voice_, pitch_);
    playing_ = true;
    startedAt_ = Now();
}

void AudioSource::Stop() {
    if (!playing_) return;
    playing_ = false;
    AudioSystem::Of(world()).backend().Stop(voice_);
    voice_ = 0;
}

float AudioSource::time() const {
    return playing_ ? static_cast<float>(Now() - startedAt_) : 0.0f;
}

void AudioSource::Update() {
    // A pooled sound that whoever played it stopped early (a fade-out, a repair cut short) goes back to
    // its pool as well; else the pool would make a new source for every such sound.
    if (!playing_ && deactivateWhenFinished) gameObject().SetActive(false);
    if (!playing_ || loop || !clip_ || pitch_ == 0) return;
    double duration = clip_->length / std::fabs(pitch_);
    if (Now() - startedAt_ < duration) return;
    Stop();
    if (deactivateWhenFinished) gameObject().SetActive(false);
}

}  // namespace rg
