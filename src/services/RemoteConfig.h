#pragma once
#include "core/Singleton.h"

namespace rg {

// Remote tuning values (fetching comes with the services); until a fetch lands, the built-in defaults.
class RemoteConfig : public Singleton<RemoteConfig> {
public:
    bool InLevelShowInterChooseAbility = false;
    int LevelStartHasBouncingPiercingshot = 3;
    int ChangeGunCooldown = 30;  // seconds of the in-level gun change's cooldown
};

}  // namespace rg
