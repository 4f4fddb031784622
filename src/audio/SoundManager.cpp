/*
 * Plays effects and music and triggers vibration, checking the player's settings held in three
 * ints where 1 means on. InitSound loads them from the store and SetToggle writes them back.
 * Effects requested by id resolve to a table entry, pass the setting and rate limit, then reach
 * StartEffect, which records them and takes a source from the pool. Music is faded by tweens
 * sharing one id, so a new fade replaces the running one.
 */
#include "audio/SoundManager.h"

#include "audio/Vibration.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSourcePool.h"
#include "platform/audio/AudioSystem.h"
#include "platform/store/SettingsStore.h"
#include "platform/tween/TweenEngine.h"
#include "platform/world/World.h"

namespace rg {

void SoundManager::InitSound(bool isPlayBgSound) {
    SettingsStore& store = world().store();
    // A setting that was never stored counts as 1, so a new player starts with everything on.
    bgMusicValue = store.GetInt(SoundToggleKey(SoundToggleType::BgMusicValue), 1);
    soundFxValue = store.GetInt(SoundToggleKey(SoundToggleType::SoundFxValue), 1);
    vibrateValue = store.GetInt(SoundToggleKey(SoundToggleType::VibrateValue), 1);
    if (isPlayBgSound && bgMusicValue == 1) FadeInBgMusic();
}

void SoundManager::SetToggle(SoundToggleType type, int val) {
    switch (type) {
        case SoundToggleType::BgMusicValue:
            bgMusicValue = val;
            break;
        case SoundToggleType::SoundFxValue:
            soundFxValue = val;
            break;
        case SoundToggleType::VibrateValue:
            vibrateValue = val;
            break;
    }
    world().store().SetInt(SoundToggleKey(type), val);
    if (type == SoundToggleType::BgMusicValue) {
        if (val == 1)
            FadeInBgMusic();
        else
            FadeOutBgMusic();
    }
}

void SoundManager::Heard(SingleSoundFx id) {
    // Drops the older half at once instead of shifting the list on every effect: at 512 entries,
    // 256 go and the new one makes 257.
    if (played.size() >= kHeard) played.erase(played.begin(), played.begin() + kHeard / 2);
    played.push_back(id);
}

void SoundManager::PlaySingleSoundFx(SingleSoundFx id, bool isVibrate) {
    PlayAndReturnSingleSoundFx(id, isVibrate);
}

void SoundManager::PlaySingleSoundFx(SingleSound& entry, bool isVibrate) {
    PlayAndReturnSingleSoundFx(entry, isVibrate);
}

AudioSource* SoundManager::PlayAndReturnSingleSoundFx(SingleSoundFx id, bool isVibrate) {
    const size_t index = static_cast<size_t>(id);
    // A negative id becomes a huge size_t, so this one test covers both ends.
    if (index >= singleSounds.size()) {
        // Without a sound table the effect is still heard, under its own name.
        if (soundFxValue != 1) return nullptr;
        Heard(id);
        if (isVibrate) Vibrate();
        return nullptr;
    }
    return PlayAndReturnSingleSoundFx(singleSounds[index], isVibrate);
}

AudioSource* SoundManager::PlayAndReturnSingleSoundFx(SingleSound& entry, bool isVibrate) {
    if (soundFxValue != 1) return nullptr;
    const float now = static_cast<float>(world().time().time());
    if (!entry.CanPlay(now)) return nullptr;
    // The entry is a reference, so the time stays in the table or in the caller's own entry. With
    // isCanOverride false and delayNextPlay 0.5, an effect played at 10.0 is refused at 10.25 and
    // allowed at 10.5.
    entry.SetLastPlayTime(now);
    const AudioClip* clip =
        entry.clip.empty() ? nullptr : AudioSystem::Of(world()).library().Find(entry.clip);
    return StartEffect(clip, entry.type, isVibrate);
}

void SoundManager::PlaySingleSoundFx(const AudioClip& clip, bool isVibrate) {
    if (soundFxValue != 1 || clip.key.empty()) return;
    SingleSoundFx heardAs;
    // Only a clip whose key is an effect's name enters the heard list; other clips just play.
    const SingleSoundFx* named = SingleSoundFxFromName(clip.key, heardAs) ? &heardAs : nullptr;
    if (named) Heard(*named);
    if (pool) pool->Play(clip);
    if (isVibrate) Vibrate();
}

AudioSource* SoundManager::StartEffect(const AudioClip* clip, SingleSoundFx heardAs, bool isVibrate) {
    // Recorded before a source is sought, so the effect counts as heard even without a pool or
    // clip.
    Heard(heardAs);
    AudioSource* source = (pool && clip) ? pool->Play(*clip) : nullptr;
    if (isVibrate) Vibrate();
    return source;
}

float SoundManager::ClipLength(SingleSoundFx id) const {
    const size_t index = static_cast<size_t>(id);
    if (index >= singleSounds.size()) return 0;
    const AudioClip* clip = AudioSystem::Of(world()).library().Find(singleSounds[index].clip);
    return clip ? clip->length : 0;
}

void SoundManager::PlayTwoSingleSoundFx(SingleSoundFx first, SingleSoundFx second, bool) {
    PlaySingleSoundFx(first, false);
    // The wait is the clip's length even if `first` was refused; an unknown clip gives 0. `second`
    // meets the setting and its rate limit when its turn comes.
    StartRoutine(DelayPlaySecond(ClipLength(first), second));
}

Routine SoundManager::DelayPlaySecond(float delay, SingleSoundFx second) {
    co_await Seconds(delay);
    PlaySingleSoundFx(second, false);
}

void SoundManager::Vibrate() {
    Vibrate(kPulseMilliseconds);
}

void SoundManager::Vibrate(long milliseconds) {
    if (vibrateValue == 1) Vibration::Vibrate(world(), milliseconds);
}

void SoundManager::VibrateByTurn(int counter, float allDuration) {
    // Keeps the division below valid. With counter 4 and allDuration 2, the pulses start 0.5
    // seconds apart.
    if (counter <= 0) return;
    StartRoutine(DelayVibrateByTurn(allDuration / static_cast<float>(counter)));
}

Routine SoundManager::DelayVibrateByTurn(float interval) {
    // Checked once for the whole series, not before each pulse.
    if (vibrateValue != 1) co_return;
    for (int i = 0; i < kPulsesPerTurn; ++i) {
        Vibration::Vibrate(world(), kPulseMilliseconds);
        co_await Seconds(interval);
    }
}

void SoundManager::FadeInBgMusic() {
    TweenEngine& tweens = world().tweens();
    // Ends a fade in either direction, so two tweens never pull at the volume together.
    tweens.Kill(kMusicTweenId);
    AudioSource* music = bgMusic.get();
    if (!music) return;
    if (!music->isPlaying()) music->Play();
    // The callbacks hold a Ref and test it, because the source may be destroyed while the fade
    // runs.
    Ref<AudioSource> ref = bgMusic;
    tweens
        .To([ref] { return ref ? ref->volume() : 0.0f; },
            [ref](float v) {
                if (ref) ref->SetVolume(v);
            },
            1.0f, kFadeSeconds)
        .SetEase(Ease::InCirc)
        .SetUnscaled()
        .SetId(kMusicTweenId)
        .SetLink(music->life());
}

void SoundManager::FadeOutBgMusic() {
    TweenEngine& tweens = world().tweens();
    // The music stops only once the new fade has completed, which is why FadeInBgMusic checks
    // whether it has to call Play again.
    tweens.Kill(kMusicTweenId);
    AudioSource* music = bgMusic.get();
    if (!music) return;
    Ref<AudioSource> ref = bgMusic;
    tweens
        .To([ref] { return ref ? ref->volume() : 0.0f; },
            [ref](float v) {
                if (ref) ref->SetVolume(v);
            },
            0.0f, kFadeSeconds)
        .SetUnscaled()
        .SetId(kMusicTweenId)
        .SetLink(music->life())
        .OnComplete([ref] {
            if (ref) ref->Stop();
        });
}

void SoundManager::ChangeHomeToInGame() {
    if (bgMusicValue == 1) FadeOutBgMusic();
}

void SoundManager::ChangeInGameToHome() {
    // With music switched off, the home screen stays silent.
    if (bgMusicValue == 1) FadeInBgMusic();
}

}  // namespace rg
