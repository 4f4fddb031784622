#pragma once
#include "core/Singleton.h"

namespace rg {

// Remote tuning values (fetching comes with the services); the defaults are the design's.
class RemoteConfig : public Singleton<RemoteConfig> {
public:
    bool InLevelShowInterChooseAbility = false;
    int LevelStartHasBouncingPiercingshot = 3;
};

}  // namespace rg
