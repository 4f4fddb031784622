#pragma once
#include "platform/world/Component.h"

namespace rg {

// The hit-point bar of the train, enemies, bosses and boosters: a front fill that jumps and a back fill
// that follows with a tween, so the lost part stays visible for a moment.
class HealBar : public Component {
public:
    int maxHp = 0;
    float hpImmediateFill = 1;  // the front fill
    float hpFill = 1;           // the back fill
    int currentHpText = 0;
    float durrationFillAmount = 0.3f;
    bool isAutoDeactive = false;

    void SetUp(int maxHpIn);
    void UpdateHpFill(int targetCurrentHp);
    void UpdateHpFillImmediate(int targetCurrentHp);
    void ChangeMaxHp(int currentHp, int maxHpIn);
};

}  // namespace rg
