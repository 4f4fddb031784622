/*
 * Runs a pooled enemy's life from activation to death. Activation picks a fresh scale and clears
 * the death flag; StartMove then sets damage and health and lets Update call MoveUpdate;
 * TakeDamage drains the health until Death switches the object off and hands out effects, seeds
 * and coins. StartMove has to follow activation, since it fills the health that hits are checked
 * against. The ring and shooting helpers are there for derived kinds, which supply the movement.
 */
#include "enemies/BaseEnemy.h"

#include <cmath>

#include "abilities/AbilitesSystem.h"
#include "core/Common.h"
#include "core/EventDispatcher.h"
#include "core/GameManager.h"
#include "enemies/EnemyPooling.h"
#include "enemies/ExpsPooling.h"
#include "enemies/InsideUnitCircle.h"
#include "enemies/LocalTarget.h"
#include "level/EnemySpawner.h"
#include "platform/math/MathUtil.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/tween/TweenEngine.h"
#include "platform/world/World.h"
#include "pooling/DamageTextActivePooling.h"
#include "pooling/EnemyBulletActivePooling.h"
#include "pooling/MultiEffectFxPooling.h"
#include "pooling/ObjectPooling.h"
#include "train/TrainController.h"
#include "ui/HealBar.h"

namespace rg {

std::string BaseEnemy::TweenKey(const char* suffix) const {
    return std::to_string(gameObject().GetInstanceID()) + suffix;
}

// The length check keeps a spawn point that coincides with the train from causing a division by
// zero, which would spread NaN into RingPoint.
Vec3 BaseEnemy::Normalise(Vec3 v) {
    const float l = v.Length();
    return l < 0.00001f ? Vec3{} : v / l;
}

// With the train at the origin, the spawn point at (10, 0, 0), attackRange 5, moveRange 1 and a
// draw of (0.5, -0.5), the local point is (5.5, -0.5, 0). The attack point's transform then
// carries it into the world; without an attack point it is returned as it is.
Vec3 BaseEnemy::RingPoint(float attackRange, float moveRange) const {
    EnemySpawner* spawner = EnemySpawner::Instance();
    TrainController* train = TrainController::Instance();
    const Vec3 p = spawner ? spawner->SpawnPosition(spawnIndex) : Vec3{};
    const Vec3 t = train ? train->transform().position() : Vec3{};
    const Vec3 d = Normalise(p - t);
    const Vec2 u = InsideUnitCircle(world().random());
    const Vec3 local{d.x * attackRange + moveRange * u.x, d.y * attackRange + moveRange * u.y,
                     d.z * attackRange};
    if (!train || !train->attackPoint) return local;
    return train->attackPoint->transform().TransformPoint(local);
}

// For {3, 5, 7}, 5 gives 7 and 7 wraps to 3. An absent 4 leaves i at -1, so i + 1 picks entry 0.
// The first match decides when a value is repeated.
int BaseEnemy::NextOnRing(const std::vector<int>& loop, int current) {
    if (loop.empty()) return current;
    int i = -1;
    for (size_t k = 0; k < loop.size(); ++k)
        if (loop[k] == current) {
            i = static_cast<int>(k);
            break;
        }
    return i + 1 < static_cast<int>(loop.size()) ? loop[static_cast<size_t>(i + 1)] : loop.front();
}

void BaseEnemy::ShootAtTrain(EnemyBulletFx kind, Vec3 muzzle) {
    TrainController* train = TrainController::Instance();
    ObjectPooling* pools = ObjectPooling::Instance();
    if (!train || !pools || !pools->enemyBulletFxPooling) return;
    const Vec3 self = transform().position();
    const Vec3 target = train->transform().position();
    // Degrees counter-clockwise from the positive x axis: a train 3 left of and 3 below the enemy
    // gives atan2(-3, -3), which is -135.
    const float angle = std::atan2(target.y - self.y, target.x - self.x) * math::kRad2Deg;
    pools->enemyBulletFxPooling->Show(static_cast<int>(kind), muzzle, {0, 0, angle}, currentDamage, 0, 1);
}

void BaseEnemy::Awake() {
    deathFxId_ = TweenKey("DeathFx");
}

void BaseEnemy::OnEnable() {
    ++lifeId_;
    // Zero means not captured yet. The scale is read once because later lives start from an
    // already randomised transform, and reading it again would let the offsets add up from life to
    // life.
    if (originScale == 0) originScale = transform().localScale().x;
    const float s = originScale + world().random().Range(-Common::OffsetScaleEnemy, Common::OffsetScaleEnemy);
    transform().SetLocalScale({s, s, s});
    TrainController* train = TrainController::Instance();
    attackTrain = train ? train->attackPoint : Ref<GameObject>();
    isDeath = false;
}

// Leaves the skeleton in its idle animation and ends this enemy's tweens, including the drift of a
// death effect still running from an earlier death, so nothing carries over into the next life.
void BaseEnemy::OnDisable() {
    if (def) SetAnim(def->idleAnim, false);
    world().tweens().Kill(&transform());
    world().tweens().Kill(TweenId(deathFxId_));
}

void BaseEnemy::Update() {
    if (isCanMove) MoveUpdate();
}

void BaseEnemy::StartMove(int spawnIndexIn, float damageRate, float hpRate) {
    spawnIndex = spawnIndexIn;
    isCanMove = true;
    if (def) SetAnim(def->moveAnim, true);
    SetupBasicInfo(damageRate, hpRate);
}

// Both stats scale from the authored base, not from the last life's values: a base health of 10 at
// a rate of 1.5 gives 15 every time.
void BaseEnemy::SetupBasicInfo(float damageRate, float hpRate) {
    currentDamage = math::RoundedProduct(BaseDamage(), damageRate);
    maxHp = math::RoundedProduct(BaseHp(), hpRate);
    currentHp = maxHp;
    damageNumber = {};  // a new life's hits never join the last life's number
    if (healBar) healBar->SetUp(maxHp);
}

TrackEntryRef BaseEnemy::SetAnim(const std::string& animName, bool loop) {
    return SetAnim(0, animName, loop);
}

TrackEntryRef BaseEnemy::SetAnim(int trackIndex, const std::string& animName, bool loop) {
    if (!skeleton) return {};
    return skeleton->state().SetAnimation(trackIndex, animName, loop);
}

// Queues behind whatever plays on track 0, the track the two-argument SetAnim replaces. Without a
// skeleton the returned reference is empty, as with SetAnim.
TrackEntryRef BaseEnemy::AddAnim(const std::string& animName, bool loop) {
    if (!skeleton) return {};
    return skeleton->state().AddAnimation(0, animName, loop, 0);
}

void BaseEnemy::TakeDamage(int damageHit, bool isHasCrit) {
    // Several hits can land on one enemy; those after the fatal one show no number and pay nothing
    // out.
    if (currentHp <= 0) return;
    if (DamageTextActivePooling* texts = DamageTextActivePooling::Instance())
        texts->Show(transform().position(), damageHit, isHasCrit, 0, damageNumber);
    // Health may drop below zero, as 5 less 8 is -3, which is why death is tested with <= 0.
    currentHp -= damageHit;
    if (healBar) healBar->UpdateHpFill(currentHp);
    if (currentHp <= 0)
        Death();
    else
        PlaySoundHit();
}

void BaseEnemy::Death() {
    if (isDeath) return;
    isDeath = true;
    // Posted while the object is still active and still in the pool's list, so listeners can read
    // its state.
    EventDispatcher::PostEvent(this, EventID::EnemyDeath);
    isCanMove = false;
    const Vec3 position = transform().position();
    // Has to come before the effect below: OnDisable kills tweens under deathFxId_, and the drift
    // started there uses that same id.
    gameObject().SetActive(false);

    ObjectPooling* pools = ObjectPooling::Instance();
    if (pools && pools->enemyDeathFxPooling && field) {
        if (ParticleEffect* fx = pools->enemyDeathFxPooling->Show(static_cast<int>(enemyName()), position))
            world()
                .tweens()
                .MoveLocalX(fx->transform(),
                            LocalTarget(fx->transform(), {field->leftEdgeX, position.y, 0}).x,
                            field->deathFxSpeed)
                .SetSpeedBased()
                .SetId(TweenId(deathFxId_));
    }
    if (def && field) {
        ExpsPooling* seeds = pools && pools->expsPooling ? pools->expsPooling.get() : ExpsPooling::Instance();
        if (seeds)
            seeds->ShowWithCountInCircle(def->expSeedType, position, field->seedScatterRadius,
                                         def->expSeedCount);
    }
    // Leaves the living list before the abilities run, so a target they draw from that list cannot
    // be this enemy.
    if (EnemyPooling* enemies = EnemyPooling::Instance()) enemies->EnemyDeath(this);
    if (AbilitesSystem* abilities = AbilitesSystem::Instance()) abilities->ExecuteEnemyWhenDeath(position);
    if (GameManager* gm = GameManager::Instance())
        gm->InCreaseCoinInLevelEffectInLevel({position.x, position.y, 0}, def ? def->coinReward : 0);
    PlaySoundDeath();
}

}  // namespace rg
