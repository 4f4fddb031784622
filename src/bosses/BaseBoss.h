#pragma once
#include <string>

#include "audio/SingleSound.h"
#include "bosses/BossDef.h"
#include "platform/skeleton/TrackEntry.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenId.h"
#include "platform/tween/TweenOptions.h"
#include "platform/world/Component.h"
#include "platform/world/Ref.h"
#include "pooling/DamageNumberSlot.h"

namespace rg {

class SkeletonAnimation;
class Collider2D;
class HealBar;
struct SkeletonEvent;

// A boss of a boss turn: created from its template, set up by the level flow, fighting the train with
// the pattern of its kind, and on death dropping its rewards, sliding off to the left and reporting to
// the level flow. Everything authored sits in `def`; the fields below change in a fight.
class BaseBoss : public Component {
public:
    const BossDef* def = nullptr;

    int BaseDamage = 0;  // from `def`, or given by the boss that spawned this one
    int Hp = 0;
    int totalHp = 0;
    int currentHp = 0;  // may go below 0 on the killing hit
    int currentDamage = 0;
    Ref<SkeletonAnimation> skeleton;
    Ref<Collider2D> collider2D;
    Ref<GameObject> attackPos;
    Ref<GameObject> headPos;
    Ref<HealBar> healBar;
    DamageNumberSlot damageNumber;
    std::string instanceId;  // empty until first active; the id of every pattern tween
    SingleSound hitTrainSound;
    SingleSound deadSound;
    SingleSound spawnSound;
    SingleSound idleToMoveSound;
    SingleSound moveToAtk1Sound;
    SingleSound moveToAtk2Sound;
    bool isHasEggReward = true;
    bool isHasExpReward = true;

    bool IsDeath() const { return currentHp <= 0; }

    void Awake() override;
    void Start() override;
    virtual void HandleAnimationStateEvent(TrackEntry& entry, const SkeletonEvent& e);
    virtual void RegisterEventSkeletonExtra(TrackEntry& /*entry*/, const SkeletonEvent& /*e*/) {}
    void OnEnable() override;
    virtual void StartMove();
    virtual void ContinueAttack();
    virtual void Death();
    virtual void DestroyAll();
    virtual void SetIdleTrainLose();

    // Set up by the level flow with the turn's rates.
    void SetUpBaseData(float damageRate, float hpRate);
    // Set up by the boss that spawned this one, with its numbers as they are.
    void SetUpBaseData(int baseDamage, int baseHp, bool isRewardEgg, bool isRewardExp);
    TrackEntryRef SetAnim(const std::string& animName, bool loop);
    TrackEntryRef SetAnim(int trackIndex, const std::string& animName, bool loop);
    TrackEntryRef AddAnim(const std::string& animName, bool loop);
    TrackEntryRef AddAnim(int trackIndex, const std::string& animName, bool loop);
    // Virtual so that tests can stand in a boss that records its hits.
    virtual void TakeDamage(int damageHit, bool isHasCrit);

protected:
    // The pattern tweens' id (empty before the first activation).
    TweenId PatternId() const { return TweenId(instanceId); }
    // Takes the skeleton and the hit box from the boss object and sets the instance id.
    void TakeParts();
    void RegisterAnimationEvents();
    void UnregisterAnimationEvents();
    // Stops every pending step of the pattern: routines, the instance-id tweens, the tweens on the
    // transform and an attack on track 1.
    void StopPattern();
    // The first steps of every death: no more hits, nothing of the pattern left.
    void StopAtDeath();
    // The slide of a fallen boss off to the left, at its walking speed.
    Tween SlideOff();
    // The dead sound now, the defeat a moment later.
    void PlayDeathSounds();
    // The end of the death slide: gone, and the level flow told.
    virtual void SlideOffEnded();
    // x plus a little scatter, so that no two strikes land on the same spot.
    float Scattered(float x);
    // A linear walk along x at the walking speed, under the pattern id.
    Tween WalkTo(float x);
    // Runs `then` after `delay` seconds, under the pattern id.
    void AfterWait(float delay, TweenCallback then);
    static void Play(SingleSound& sound);
    static void Play(SingleSoundFx sound);

private:
    uint64_t eventListener_ = 0;
};

}  // namespace rg
