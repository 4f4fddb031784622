#include "ui/HealBar.h"

#include "platform/tween/TweenEngine.h"
#include "platform/world/World.h"

namespace rg {

void HealBar::SetUp(int maxHpIn) {
    // A pooled owner sets its bar up at every life: the fill of the last life must not hide this one.
    world().tweens().Kill(this);
    maxHp = maxHpIn;
    hpImmediateFill = hpFill = 1;
    currentHpText = maxHpIn;
    gameObject().SetActive(!isAutoDeactive);
}

void HealBar::UpdateHpFill(int target) {
    if (target < 0) target = 0;
    if (isAutoDeactive) gameObject().SetActive(true);
    const float f = maxHp > 0 ? static_cast<float>(target) / static_cast<float>(maxHp) : 0.0f;
    hpImmediateFill = f;
    currentHpText = target;
    // Each update runs its own tween: after a burst of hits the back fill settles on the latest value.
    world()
        .tweens()
        .To([this] { return hpFill; }, [this](float v) { hpFill = v; }, f, durrationFillAmount)
        .SetTarget(this)
        .SetLink(life())
        .OnComplete([this, target] {
            if (target == 0 || isAutoDeactive) gameObject().SetActive(false);
        });
}

void HealBar::UpdateHpFillImmediate(int target) {
    if (target < 0) target = 0;
    const float f = maxHp > 0 ? static_cast<float>(target) / static_cast<float>(maxHp) : 0.0f;
    hpImmediateFill = hpFill = f;
    currentHpText = target;
    if (target == 0 || isAutoDeactive) gameObject().SetActive(false);
}

void HealBar::ChangeMaxHp(int currentHp, int maxHpIn) {
    maxHp = maxHpIn;
    hpImmediateFill = hpFill = maxHp > 0 ? static_cast<float>(currentHp) / static_cast<float>(maxHp) : 0.0f;
}

}  // namespace rg
