#pragma once
#include <string>

#include "audio/SingleSoundFx.h"

namespace rg {

// One sound effect with its optional rate limit. Copies keep their own play-time bookkeeping.
struct SingleSound {
    SingleSoundFx type = SingleSoundFx::Tap;
    std::string clip;  // the audio clip's key
    bool isCanOverride = true;
    float delayNextPlay = 0;
    float lastPlayTime = -5;

    bool CanPlay(float gameTime) const { return isCanOverride || gameTime - lastPlayTime >= delayNextPlay; }
    void SetLastPlayTime(float gameTime) {
        if (!isCanOverride) lastPlayTime = gameTime;
    }
};

}  // namespace rg
