#pragma once
#include <vector>

#include "audio/SingleSound.h"
#include "audio/SingleSoundFx.h"
#include "core/ClassInstance.h"
#include "platform/world/Component.h"

namespace rg {

class AudioSource;

// Music and sound effects. It registers itself as the world's Instance when created.
class SoundManager : public Component {
public:
    static SoundManager* Instance() { return ClassInstance<SoundManager>::Get(); }

    std::vector<SingleSound> singleSounds;
    int bgMusicValue = 1;
    int soundFxValue = 1;
    int vibrateValue = 1;
    // Effects started, in order (what a listener would have heard).
    std::vector<SingleSoundFx> played;

    void Awake() override { ClassInstance<SoundManager>::Set(this); }
    void OnDestroy() override { ClassInstance<SoundManager>::Clear(this); }

    void PlaySingleSoundFx(SingleSoundFx id, bool isVibrate);
    void PlaySingleSoundFx(SingleSound& entry, bool isVibrate);
    // The source playing the effect, or none (effects off, rate-limited, or no audio yet).
    AudioSource* PlayAndReturnSingleSoundFx(SingleSoundFx id, bool isVibrate) {
        PlaySingleSoundFx(id, isVibrate);
        return nullptr;
    }
    void PlayButtonSound() { PlaySingleSoundFx(SingleSoundFx::Tap, false); }
    void ChangeHomeToInGame() {}
    void ChangeInGameToHome() {}
};

}  // namespace rg
