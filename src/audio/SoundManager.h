#pragma once
#include <vector>

#include "audio/SingleSound.h"
#include "audio/SingleSoundFx.h"
#include "audio/SoundToggleType.h"
#include "core/ClassInstance.h"
#include "platform/world/Component.h"
#include "platform/world/Ref.h"

namespace rg {

struct AudioClip;
class AudioSource;
class AudioSourcePool;

// Sound effects by id or by a caller's own entry, with their rate limits, on pooled audio sources. It
// registers itself as the world's Instance when created. (Music and vibration come with the sound
// settings.)
class SoundManager : public Component {
public:
    static SoundManager* Instance() { return ClassInstance<SoundManager>::Get(); }

    std::vector<SingleSound> singleSounds;  // entry i is the effect with SingleSoundFx value i
    Ref<AudioSourcePool> pool;
    int bgMusicValue = 1;
    int soundFxValue = 1;
    int vibrateValue = 1;
    // The latest effects started, oldest first (what a listener would have heard), at most kHeard.
    static constexpr size_t kHeard = 512;
    std::vector<SingleSoundFx> played;

    void Awake() override { ClassInstance<SoundManager>::Set(this); }
    void OnDestroy() override { ClassInstance<SoundManager>::Clear(this); }

    void PlaySingleSoundFx(SingleSoundFx id, bool isVibrate);
    void PlaySingleSoundFx(SingleSound& entry, bool isVibrate);
    // A bare clip, never rate-limited.
    void PlaySingleSoundFx(const AudioClip& clip, bool isVibrate);
    // The source playing the effect, or none (effects off, rate-limited or unknown).
    AudioSource* PlayAndReturnSingleSoundFx(SingleSoundFx id, bool isVibrate);
    AudioSource* PlayAndReturnSingleSoundFx(SingleSound& entry, bool isVibrate);
    void PlayButtonSound() { PlaySingleSoundFx(SingleSoundFx::Tap, false); }
    // The music and the settings come with the sound settings; these keep their callers' places.
    void InitSound(bool isPlayBgSound) { isBgSoundStarted = isPlayBgSound && bgMusicValue == 1; }
    void SetToggle(SoundToggleType type, int val);
    void FadeOutBgMusic() { isBgSoundStarted = false; }
    bool isBgSoundStarted = false;  // whether the music was asked to play
    void ChangeHomeToInGame() {}
    void ChangeInGameToHome() {}

private:
    void Heard(SingleSoundFx id);
};

}  // namespace rg
