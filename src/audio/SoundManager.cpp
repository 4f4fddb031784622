#include "audio/SoundManager.h"

#include "platform/audio/AudioSourcePool.h"
#include "platform/audio/AudioSystem.h"
#include "platform/store/SettingsStore.h"
#include "platform/world/World.h"

namespace rg {

void SoundManager::SetToggle(SoundToggleType type, int val) {
    int& setting = type == SoundToggleType::BgMusicValue   ? bgMusicValue
                   : type == SoundToggleType::SoundFxValue ? soundFxValue
                                                           : vibrateValue;
    setting = val;
    world().store().SetInt(SoundToggleKey(type), val);
    if (type == SoundToggleType::BgMusicValue) isBgSoundStarted = val == 1;
}

void SoundManager::Heard(SingleSoundFx id) {
    if (played.size() >= kHeard) played.erase(played.begin(), played.begin() + kHeard / 2);
    played.push_back(id);
}

void SoundManager::PlaySingleSoundFx(SingleSoundFx id, bool isVibrate) {
    PlayAndReturnSingleSoundFx(id, isVibrate);
}

void SoundManager::PlaySingleSoundFx(SingleSound& entry, bool isVibrate) {
    PlayAndReturnSingleSoundFx(entry, isVibrate);
}

void SoundManager::PlaySingleSoundFx(const AudioClip& clip, bool) {
    if (soundFxValue != 1 || !pool || clip.key.empty()) return;
    pool->Play(clip);
}

AudioSource* SoundManager::PlayAndReturnSingleSoundFx(SingleSoundFx id, bool isVibrate) {
    const size_t index = static_cast<size_t>(id);
    if (index >= singleSounds.size()) {
        // Without a sound table the effect is still heard, under its own name.
        if (soundFxValue != 1) return nullptr;
        Heard(id);
        return nullptr;
    }
    return PlayAndReturnSingleSoundFx(singleSounds[index], isVibrate);
}

AudioSource* SoundManager::PlayAndReturnSingleSoundFx(SingleSound& entry, bool) {
    if (soundFxValue != 1) return nullptr;
    const float now = static_cast<float>(world().time().time());
    if (!entry.CanPlay(now)) return nullptr;
    entry.SetLastPlayTime(now);
    Heard(entry.type);
    if (!pool || entry.clip.empty()) return nullptr;
    const AudioClip* clip = AudioSystem::Of(world()).library().Find(entry.clip);
    return clip ? pool->Play(*clip) : nullptr;
}

}  // namespace rg
