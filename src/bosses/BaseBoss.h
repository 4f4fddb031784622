#pragma once
#include "platform/world/Component.h"

namespace rg {

// A boss of a boss turn; created from its template, destroyed after death or with the level. The attack
// patterns come with the bosses; `SetUpBaseData`, `DestroyAll`, `SetIdleTrainLose` and `ContinueAttack`
// are what the level flow calls.
class BaseBoss : public Component {
public:
    float damageRate = 1;
    float hpRate = 1;
    bool isIdleTrainLose = false;

    virtual void SetUpBaseData(float damageRateIn, float hpRateIn) {
        damageRate = damageRateIn;
        hpRate = hpRateIn;
    }
    virtual void DestroyAll();
    virtual void SetIdleTrainLose() { isIdleTrainLose = true; }
    // A hit from a player bullet or an ability (the bosses' own reactions come with the bosses).
    virtual void TakeDamage(int /*damageHit*/, bool /*isHasCrit*/) {}
    virtual void ContinueAttack() { isIdleTrainLose = false; }
};

}  // namespace rg
