#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "enemies/EnemyDef.h"
#include "enemies/EnemyName.h"
#include "platform/math/Vec.h"
#include "platform/skeleton/TrackEntry.h"
#include "platform/world/Component.h"
#include "platform/world/Ref.h"
#include "pooling/DamageNumberSlot.h"

namespace rg {

class SkeletonAnimation;
class HealBar;
class Collider2D;

// A regular enemy while it lives: pooled, started by the spawner, killed by bullets and abilities.
// Everything authored comes from `def`; the fields below change in play.
class BaseEnemy : public Component {
public:
    const EnemyDef* def = nullptr;
    const FieldDef* field = nullptr;

    int currentDamage = 0;
    int currentHp = 0;
    int maxHp = 0;
    Ref<GameObject> attackTrain;
    bool isCanMove = false;
    Vec3 offsetTrain;
    Ref<SkeletonAnimation> skeleton;
    int spawnIndex = 0;
    Ref<HealBar> healBar;
    DamageNumberSlot damageNumber;
    float originScale = 0;
    bool isDeath = false;

    EnemyName enemyName() const { return def ? def->enemyName : EnemyName::SpiderCreep1; }
    int BaseDamage() const { return def ? def->BaseDamage : 0; }
    int BaseHp() const { return def ? def->BaseHp : 0; }
    // Counts this object's activations: callbacks made in one life check it so that none reaches the next.
    uint32_t lifeId() const { return lifeId_; }

    void Awake() override;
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

protected:
    // Direction of `v`, zero when it is shorter than 0.00001.
    static Vec3 Normalise(Vec3 v);
    // The ranged kinds' shooting point for the current ring position: the train's attack point moved by
    // `attackRange` towards the spawn point, scattered within `moveRange`.
    Vec3 RingPoint(float attackRange, float moveRange) const;
    // The ring position after `current` in `loop`, wrapping; the first entry when `current` is absent.
    static int NextOnRing(const std::vector<int>& loop, int current);
    // One bullet of `kind` from `muzzle`, turned towards the train's position as seen from this enemy.
    void ShootAtTrain(EnemyBulletFx kind, Vec3 muzzle);

    std::string deathFxId_;  // "<id>DeathFx", built once

private:
    uint32_t lifeId_ = 0;
};

}  // namespace rg
