#pragma once
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/world/Component.h"

namespace rg {

// Plays one clip at a time through the world's audio backend. A non-looping source stops by itself once
// its clip's length (over the pitch) has passed on its clock: game time, or real time with
// useUnscaledTime. Disabling the source or its object stops it.
class AudioSource : public Component {
public:
    // Clips are referenced, not copied: they live in the AudioLibrary or in the game's sound tables.
    const AudioClip* clip() const { return clip_; }
    void SetClip(const AudioClip* clip) { clip_ = clip; }

    float volume() const { return volume_; }
    void SetVolume(float volume);
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool loop = false;
    bool useUnscaledTime = false;
    // Deactivates the object when the clip ends by itself (how a pool takes its sources back).
    bool deactivateWhenFinished = false;

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    // Seconds the clip has been playing, on the source's clock.
    float time() const;
    AudioBackend::Voice voice() const { return voice_; }

    void Update() override;
    void OnDisable() override { Stop(); }

private:
    double Now() const;

    const AudioClip* clip_ = nullptr;
    float volume_ = 1;
    float pitch_ = 1;
    bool playing_ = false;
    double startedAt_ = 0;
    AudioBackend::Voice voice_ = 0;
};

}  // namespace rg
