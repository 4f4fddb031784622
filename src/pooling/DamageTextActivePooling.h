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

    void Show(Vec3 point, int damage, bool isWithCrit, float originOffsetY);
};

}  // namespace rg
