/*
 * Supplies the flying variant of the shooting cycle: where a ring point lies, how a shot is
 * animated and how the enemy travels on. MoveToContinuePoint closes the cycle by calling Attack on
 * arrival. The trigger handlers only switch the sorting layer and leave the cycle alone.
 */
#include "enemies/RangedFlyEnemy.h"

#include "audio/SoundManager.h"
#include "core/Tag.h"
#include "enemies/LocalTarget.h"
#include "level/EnemySpawner.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/tween/TweenEngine.h"
#include "platform/world/World.h"

namespace rg {

namespace {
void Play(SingleSoundFx sound) {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySingleSoundFx(sound, false);
}
}  // namespace

Vec3 RangedFlyEnemy::TargetMove() const {
    EnemySpawner* spawner = EnemySpawner::Instance();
    // Shrinks or stretches the ring by direction: 0.8 turns (5, 10) into (4, 8). Without a spawner
    // the ring keeps its full size, while an index outside the spawner's table gives 0 and so the
    // origin.
    const float percent = spawner ? spawner->PercentDir(spawnIndex) : 1;
    return RingPoint(ranged->attackRange, ranged->moveRange) * percent;
}

void RangedFlyEnemy::PlayShot() {
    SetAnim(def->attackAnim, false);
    AddAnim(def->moveAnim, true);
}

// Takes a fixed time, so farther points are flown to faster, whereas the first approach has a
// fixed speed.
void RangedFlyEnemy::MoveToContinuePoint() {
    // The tweens' default ease, unlike the ground shooter's linear walk.
    world()
        .tweens()
        .MoveLocal(transform(), LocalTarget(transform(), TargetMove()), ranged->moveDurrationTime)
        .SetId(TweenId(gameObject().GetInstanceID()))
        .OnComplete([this] { Attack(); });
}

void RangedFlyEnemy::TriggerEnter(Collider2D& collision) {
    if (!collision.gameObject().CompareTag(Tag::HeadGate)) return;
    Log::Message("In HeadGate");
    sortingGroup = "Fx";
}

void RangedFlyEnemy::TriggerExit(Collider2D& collision) {
    if (!collision.gameObject().CompareTag(Tag::HeadGate)) return;
    sortingGroup = "GamePlay";
    Log::Message("OUt HeadGate");
}

void RangedFlyEnemy::PlaySoundHit() {
    Play(SingleSoundFx::BatCreepTakeDamage);
}

void RangedFlyEnemy::PlaySoundDeath() {
    Play(SingleSoundFx::BatCreepDeath);
}

}  // namespace rg
