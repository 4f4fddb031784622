#pragma once
#include "platform/routine/Routine.h"
#include "platform/world/Component.h"

namespace rg {

// The boss warning banner. Its animation sounds the warning a moment after the banner shows.
class Warning : public Component {
public:
    float soundTime = 0;  // scene setting: when in the banner's animation the warning sounds

    void OnEnable() override;
    void PlaySoundWarning();

private:
    Routine SoundAtItsTime();
};

}  // namespace rg
