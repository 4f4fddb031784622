#pragma once
#include "core/Singleton.h"

namespace rg {

// The shared scroll speed of the scenery and whether it scrolls.
class ParallaxManager : public Singleton<ParallaxManager> {
public:
    float speedMove = 7;  // world units per second of the base layer while travelling (scene)
    float currentSpeedMove = 0;
    bool isCanParallax = false;

    void StartMove();
    void StopMove();
    // Slows to a stop over `time` seconds, then stops.
    void StopMove(float time);
};

}  // namespace rg
