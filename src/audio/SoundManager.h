#pragma once
#include <vector>

#include "audio/SingleSound.h"
#include "audio/SingleSoundFx.h"
#include "audio/SoundToggleType.h"
#include "core/ClassInstance.h"
#include "platform/routine/Routine.h"
#include "platform/world/Component.h"
#include "platform/world/Ref.h"

namespace rg {

struct AudioClip;
class AudioSource;
class AudioSourcePool;

// The music, every sound effect (by id or a caller's own entry, with its rate limit, on pooled audio
// sources) and the device's vibration, each behind its player setting. It registers itself as the world's
// Instance when created.
class SoundManager : public Component {
public:
    static SoundManager* Instance() { return ClassInstance<SoundManager>::Get(); }
    static constexpr const char* kMusicTweenId = "BgMusicVolume";
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr long kPulseMilliseconds = 15;
    static constexpr int kPulsesPerTurn = 5;

    Ref<AudioSource> bgMusic;               // the music (its clip and looping authored)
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

    // Reads the three settings; fades the music in when asked and music is on.
    void InitSound(bool isPlayBgSound);
    void SetToggle(SoundToggleType type, int val);
    bool SoundFxTurnOn() const { return soundFxValue == 1; }
    bool VibrateTurnOn() const { return vibrateValue == 1; }

    void PlayButtonSound() { PlaySingleSoundFx(SingleSoundFx::Tap, false); }
    void PlaySingleSoundFx(SingleSoundFx id, bool isVibrate);
    void PlaySingleSoundFx(SingleSound& entry, bool isVibrate);
    // A bare clip, never rate-limited.
    void PlaySingleSoundFx(const AudioClip& clip, bool isVibrate);
    // The source playing the effect, or none (effects off, rate-limited or unknown).
    AudioSource* PlayAndReturnSingleSoundFx(SingleSoundFx id, bool isVibrate);
    AudioSource* PlayAndReturnSingleSoundFx(SingleSound& entry, bool isVibrate);
    // `first`, then `second` once `first`'s clip has played; neither vibrates.
    void PlayTwoSingleSoundFx(SingleSoundFx first, SingleSoundFx second, bool isVibrate);

    void Vibrate();
    void Vibrate(long milliseconds);
    // Five short pulses, allDuration / counter seconds apart.
    void VibrateByTurn(int counter, float allDuration);

    void FadeInBgMusic();
    void FadeOutBgMusic();
    void FadeInAllBgMusic() { FadeInBgMusic(); }
    void FadeOutAllBgMusic() { FadeOutBgMusic(); }
    // The level has no music: it fades out as a level starts and back in on the home screen.
    void ChangeHomeToInGame();
    void ChangeInGameToHome();

private:
    AudioSource* StartEffect(const AudioClip* clip, SingleSoundFx heardAs, bool isVibrate);
    void Heard(SingleSoundFx id);
    float ClipLength(SingleSoundFx id) const;
    Routine DelayPlaySecond(float delay, SingleSoundFx second);
    Routine DelayVibrateByTurn(float interval);
};

}  // namespace rg
