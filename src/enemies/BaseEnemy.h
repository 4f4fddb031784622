#pragma once
#include <string>

#include "enemies/EnemyName.h"
#include "platform/math/Vec.h"
#include "platform/skeleton/TrackEntry.h"
#include "platform/world/Component.h"
#include "platform/world/Ref.h"

namespace rg {

class SkeletonAnimation;
class HealBar;
class Collider2D;
struct EnemyDef;

// A regular enemy while it lives: pooled, started by the spawner, killed by bullets and abilities.
// Everything authored comes from `def`.
class BaseEnemy : public Component {
public:
    const EnemyDef* def = nullptr;

    int currentDamage = 0;
    int currentHp = 0;
    int maxHp = 0;
    Ref<GameObject> attackTrain;
    bool isCanMove = false;
    Vec3 offsetTrain;
    Ref<SkeletonAnimation> skeleton;
    int spawnIndex = 0;
    Ref<HealBar> healBar;
    float originScale = 0;
    bool isDeath = false;

    EnemyName enemyName() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    virtual void StartMove(int spawnIndex, float damageRate, float hpRate);
    virtual void MoveUpdate() {}
    virtual void PlaySoundHit() {}
    virtual void PlaySoundDeath() {}
    virtual void TriggerEnter(Collider2D& /*collision*/) {}
    virtual void TriggerExit(Collider2D& /*collision*/) {}

    void SetupBasicInfo(float damageRate, float hpRate);
    TrackEntryRef SetAnim(const std::string& animName, bool loop);
    TrackEntryRef SetAnim(int trackIndex, const std::string& animName, bool loop);
    TrackEntryRef AddAnim(const std::string& animName, bool loop);
    void TakeDamage(int damageHit, bool isHasCrit);
    void Death();

    // This enemy's tween id with a suffix: the instance id in decimal, then the suffix ("4120DeathFx").
    std::string TweenKey(const char* suffix) const;
};

}  // namespace rg
