#include "audio/SoundManager.h"

#include "platform/world/World.h"

namespace rg {

void SoundManager::PlaySingleSoundFx(SingleSoundFx id, bool isVibrate) {
    size_t index = static_cast<size_t>(id);
    if (index < singleSounds.size()) {
        PlaySingleSoundFx(singleSounds[index], isVibrate);
        return;
    }
    if (soundFxValue == 1) played.push_back(id);
}

void SoundManager::PlaySingleSoundFx(SingleSound& entry, bool) {
    if (soundFxValue != 1) return;
    float now = static_cast<float>(world().time().time());
    if (!entry.CanPlay(now)) return;
    entry.SetLastPlayTime(now);
    played.push_back(entry.type);
}

}  // namespace rg
