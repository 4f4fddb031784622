/*
 * Starts a delayed sound whenever the banner is enabled, so showing it again sounds the warning
 * again after soundTime seconds.
 */
#include "ui/Warning.h"

#include "audio/SoundManager.h"

namespace rg {

void Warning::OnEnable() {
    StartRoutine(SoundAtItsTime());
}

Routine Warning::SoundAtItsTime() {
    co_await Seconds(soundTime);
    PlaySoundWarning();
}

void Warning::PlaySoundWarning() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySingleSoundFx(SingleSoundFx::Warning, false);
}

}  // namespace rg
