#pragma once
#include "platform/world/Ref.h"
#include "pooling/BaseFx.h"

namespace rg {

class CircleCollider2D;

struct DeathBombFxDef {
    float startSizeCollider = 0.2f;
    float endSizeCollider = 1.6f;
    float scaleDuration = 0.35f;
    float percentDamage = 1;
    float duration = 0.6f;  // how long the effect shows
};

// The blast of a death bomb: a growing circle that damages each regular enemy it touches once.
class DeathBombFx : public BaseFx {
public:
    const DeathBombFxDef* def = nullptr;
    Ref<CircleCollider2D> circleCollider;

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace rg
