#pragma once
#include "core/ClassInstance.h"
#include "platform/math/Vec.h"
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

    using GenericObjectActivePooling<FloatingText>::Show;  // beside the generic ones, not in their place
    // "-<damage>" near `point` (a little random sideways, `originOffsetY` up); a critical hit rises higher
    // and grows larger.
    void Show(Vec3 point, int damage, bool isWithCrit, float originOffsetY);
    // Rises by `offsetY` while fading in and growing to `targetScale`, waits, then sinks a unit while
    // fading out and shrinking to half; then returns.
    void MoveDamage(FloatingText& text, float offsetY, float targetScale);
};

}  // namespace rg
