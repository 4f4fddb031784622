/*
 * Plays the tap through the current SoundManager, if there is one.
 */
#include "audio/ButtonSound.h"

#include "audio/SoundManager.h"

namespace rg {

void ButtonSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonSound();
}

}  // namespace rg
