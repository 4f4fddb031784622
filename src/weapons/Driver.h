#pragma once
#include "core/ClassInstance.h"
#include "platform/math/Vec.h"
#include "platform/world/Ref.h"
#include "weapons/ImpostorAIBase.h"

namespace rg {

// An ally that lobs its shots: each shell is launched at the speed that carries it along a gravity arc
// from the muzzle to a marker on its target. Nothing in the level flow refers to it; a scene may place one.
class Driver : public ImpostorAIBase {
public:
    // The last driver created.
    static Driver* Instance() { return ClassInstance<Driver>::Get(); }

    const DriverDef* driverDef = nullptr;
    Ref<GameObject> target;  // the marker placed on the enemy
    Vec3 offsetIk;
    Vec2 shootVec;          // the last launch velocity
    float throwAngle = 45;  // degrees above the horizon of the last launch
    float spdVec = 0;       // the last launch speed

    void SetDef(const DriverDef* definition) {
        driverDef = definition;
        offsetIk = definition ? definition->offsetIk : Vec3{};
        ImpostorAIBase::SetDef(definition);
    }

    void Awake() override { ClassInstance<Driver>::Set(this); }
    void OnDestroy() override { ClassInstance<Driver>::Clear(this); }
    void Update() override;
    void Shoot() override;

    // The velocity that lands a shell launched from `from` at `angle` degrees on `to` under `gravityY`
    // (negative: down); zero when no speed reaches it at that angle.
    static Vec2 LaunchVelocity(Vec3 from, Vec3 to, float angle, float gravityY);
    // The launch angle a muzzle turned by `z` degrees gives.
    static float ThrowAngleOf(float z);
};

}  // namespace rg
