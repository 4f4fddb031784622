#pragma once
#include "core/Singleton.h"

namespace rg {

// The booster hooks of a level. No booster is ever brought into play: the hooks keep their counters and
// otherwise do nothing, so callers may call them at any time.
class BoosterManager : public Singleton<BoosterManager> {
public:
    int currentTntSpawned = 0;
    int currentMedkitSpawned = 0;
    bool isFirstSpawnMedkit = false;
    bool isMoving = true;  // whether boosters present would fly (none ever is)

    void ResetCountSpawned() {
        currentTntSpawned = 0;
        currentMedkitSpawned = 0;
    }
    void CheckToShowTnt(bool /*isStartTurn*/) {}
    void SpawnMedkitImmediate(float /*percentHp*/) {}
    void ResetMedkitAfterChangeHp() {}
    void StopMoveAll() { isMoving = false; }
    void ContinueMoveAll() { isMoving = true; }
    void CheckToShowMedkit() {}
    void SpawnMedkit() {}
};

}  // namespace rg
