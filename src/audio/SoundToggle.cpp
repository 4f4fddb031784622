/*
 * Shows one sound setting and flips it on a press. The store is the source of truth: OnEnable
 * redraws from it, and the listener added in Awake reads it again before handing the new value to
 * SoundManager.
 */
#include "audio/SoundToggle.h"

#include "audio/ButtonSound.h"
#include "audio/SoundManager.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/world/World.h"

namespace rg {

int SoundToggle::Current() const {
    return world().store().GetInt(SoundToggleKey(soundToggleType), 1);
}

void SoundToggle::Show(int value) {
    // Only 1 shows as on; the result indexes both the knob places and the sprites.
    const size_t i = value == 1 ? 1 : 0;
    if (handleObj)
        if (RectTransform* r = handleObj->GetComponent<RectTransform>())
            r->SetAnchoredPosition(onOffTrans[i]);
    if (bg) bg->SetSprite(onOffSprite[i]);
}

void SoundToggle::OnEnable() {
    Show(Current());
}

// The tap sounds with the old setting, then the setting flips.
void SoundToggle::Awake() {
    if (!myButton) return;
    myButton->onClick.AddListener([this] {
        ButtonSound();
        const int value = Current() == 0 ? 1 : 0;
        Show(value);
        if (SoundManager* sound = SoundManager::Instance()) sound->SetToggle(soundToggleType, value);
    });
}

}  // namespace rg
