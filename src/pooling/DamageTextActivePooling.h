#pragma once
#include "core/ClassInstance.h"
#include "platform/math/Vec.h"
#include "pooling/DamageNumberSlot.h"
#include "pooling/GenericObjectActivePooling.h"

namespace rg {

class FloatingText;

// Floating damage numbers over enemies, bosses and the train.
class DamageTextActivePooling : public GenericObjectActivePooling<FloatingText> {
public:
    static DamageTextActivePooling* Instance() { return ClassInstance<DamageTextActivePooling>::Get(); }
    void Awake() override { ClassInstance<DamageTextActivePooling>::Set(this); }
    void OnDestroy() override { ClassInstance<DamageTextActivePooling>::Clear(this); }

    Color critColor{1, 0.85f, 0.1f, 1};
    float durationMove = 0.35f;
    float delayInactive = 0.3f;
    // Hits on one target within this time of its newest number add to that number instead of showing
    // their own (0: every hit has its own): a burst of piercing shots reads as one growing number.
    float mergeTime = 0;

    using GenericObjectActivePooling<FloatingText>::Show;  // beside the generic ones, not in their place
    // "-<damage>" near `point` (a little random sideways, `originOffsetY` up); a critical hit rises higher
    // and grows larger.
    void Show(Vec3 point, int damage, bool isWithCrit, float originOffsetY);
    // The same for a target that keeps its numbers in `slot`: within `mergeTime` of the slot's number
    // the hit joins it (its total grows; a critical hit turns it the critical colour).
    void Show(Vec3 point, int damage, bool isWithCrit, float originOffsetY, DamageNumberSlot& slot);
    // Rises by `offsetY` while fading in and growing to `targetScale`, waits, then sinks a unit while
    // fading out and shrinking to half; then returns.
    void MoveDamage(FloatingText& text, float offsetY, float targetScale);

private:
    void Place(FloatingText& text, Vec3 point, int damage, bool isWithCrit, float originOffsetY);
};

}  // namespace rg
