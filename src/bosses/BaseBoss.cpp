/*
 * Carries a boss from setup to its removal. Awake copies the definition, SetUpBaseData sets health
 * and damage and starts the move animation, and TakeDamage counts down to Death. Death halts the
 * attack pattern, hands out rewards and slides the body away; when the slide ends, the object is
 * destroyed and LevelManager is told. Pattern tweens carry PatternId so that they can be cancelled
 * together.
 */
#include "bosses/BaseBoss.h"

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "enemies/ExpsPooling.h"
#include "level/LevelManager.h"
#include "level/ScaleCamera.h"
#include "platform/math/MathUtil.h"
#include "platform/physics/Collider2D.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/tween/TweenEngine.h"
#include "platform/world/World.h"
#include "pooling/DamageTextActivePooling.h"
#include "ui/HealBar.h"

namespace rg {

namespace {
// A killed boss slides off to this x; its seeds spread over this box around its position.
constexpr float kSlideOffX = -15;
constexpr float kSeedMinX = -2, kSeedMaxX = 2, kSeedMinY = 1, kSeedMaxY = 3;
constexpr float kDefeatSoundDelay = 0.5f;
constexpr int kEnterShakeLoops = 5;
constexpr float kClearAttackMix = 0.2f;
constexpr float kScatterX = 0.3f;
}  // namespace

// Taken by reference so that the rate limit's play time is written into the caller's entry.
void BaseBoss::Play(SingleSound& sound) {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySingleSoundFx(sound, false);
}

void BaseBoss::Play(SingleSoundFx sound) {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySingleSoundFx(sound, false);
}

void BaseBoss::Awake() {
    // The values are copied because SetUpBaseData may replace them for this boss alone.
    if (!def) return;
    BaseDamage = def->BaseDamage;
    Hp = def->Hp;
    hitTrainSound = def->hitTrainSound;
    deadSound = def->deadSound;
    spawnSound = def->spawnSound;
    idleToMoveSound = def->idleToMoveSound;
    moveToAtk1Sound = def->moveToAtk1Sound;
    moveToAtk2Sound = def->moveToAtk2Sound;
    isHasEggReward = def->isHasEggReward;
    isHasExpReward = def->isHasExpReward;
}

void BaseBoss::TakeParts() {
    if (!skeleton) skeleton = gameObject().GetComponentInChildren<SkeletonAnimation>(true);
    if (!collider2D) collider2D = gameObject().GetComponent<Collider2D>();
    instanceId = std::to_string(gameObject().GetInstanceID());
}

void BaseBoss::RegisterAnimationEvents() {
    if (!skeleton) return;
    // Drops an earlier listener first; otherwise a second call would double every foot sound.
    UnregisterAnimationEvents();
    eventListener_ = skeleton->state().OnEvent(
        [this](TrackEntry& entry, const SkeletonEvent& e) { HandleAnimationStateEvent(entry, e); });
}

void BaseBoss::UnregisterAnimationEvents() {
    if (skeleton && eventListener_) skeleton->state().RemoveListener(eventListener_);
    // Zero means no listener, so calling this again does nothing.
    eventListener_ = 0;
}

// The level flow sets the boss up in the frame it is created, so this runs after the pattern has started:
// the pattern's first tween carries the empty id.
void BaseBoss::Start() {
    TakeParts();
    RegisterAnimationEvents();
}

void BaseBoss::OnEnable() {
    // Fetched here as well, since TakeParts waits for Start. Enabling the collider undoes what
    // StopAtDeath did.
    if (!collider2D) collider2D = gameObject().GetComponent<Collider2D>();
    if (collider2D) collider2D->SetEnabled(true);
    if (ScaleCamera* camera = ScaleCamera::Instance()) camera->ShakeCamera(kEnterShakeLoops);
}

void BaseBoss::HandleAnimationStateEvent(TrackEntry& entry, const SkeletonEvent& e) {
    if (e.name == "SoundFoot") Play(SingleSoundFx::BossFoot);
    RegisterEventSkeletonExtra(entry, e);
}

void BaseBoss::StartMove() {
    // Setup calls this before Start has run TakeParts, so the skeleton may still have to be found.
    if (!skeleton) skeleton = gameObject().GetComponentInChildren<SkeletonAnimation>(true);
    if (def) SetAnim(def->moveAnim, true);
}

void BaseBoss::ContinueAttack() {
    // A boss that fell as the train did keeps sliding off: stopping its slide would leave the turn
    // waiting for a death that never ends.
    if (IsDeath()) return;
    // A revival can come while the last steps of the pattern still run (the train fell between two
    // checks): they go, so that one pattern resumes, not two.
    StopPattern();
    StartMove();
}

void BaseBoss::SetUpBaseData(float damageRate, float hpRate) {
    // With Hp 200 and hpRate 1.5, both become 300. This comes before the bar is set up, which
    // takes its full value from currentHp.
    totalHp = currentHp = math::RoundedProduct(Hp, hpRate);
    currentDamage = math::RoundedProduct(BaseDamage, damageRate);
    StartMove();
    if (healBar) healBar->SetUp(currentHp);
    Play(spawnSound);
}

// Takes final numbers instead of rates and overrides the rewards copied from the definition.
void BaseBoss::SetUpBaseData(int baseDamage, int baseHp, bool isRewardEgg, bool isRewardExp) {
    BaseDamage = baseDamage;
    Hp = currentHp = baseHp;
    currentDamage = baseDamage;
    StartMove();
    if (healBar) healBar->SetUp(currentHp);
    isHasEggReward = isRewardEgg;
    isHasExpReward = isRewardExp;
}

TrackEntryRef BaseBoss::SetAnim(const std::string& animName, bool loop) {
    return SetAnim(0, animName, loop);
}

TrackEntryRef BaseBoss::SetAnim(int trackIndex, const std::string& animName, bool loop) {
    // Without a skeleton the result is an empty reference, so callers must be ready for one.
    if (!skeleton) return {};
    return skeleton->state().SetAnimation(trackIndex, animName, loop);
}

TrackEntryRef BaseBoss::AddAnim(const std::string& animName, bool loop) {
    return AddAnim(0, animName, loop);
}

TrackEntryRef BaseBoss::AddAnim(int trackIndex, const std::string& animName, bool loop) {
    if (!skeleton) return {};
    return skeleton->state().AddAnimation(trackIndex, animName, loop, 0);
}

void BaseBoss::TakeDamage(int damageHit, bool isHasCrit) {
    // Makes Death run once: at 30 health a hit of 50 leaves -20 and kills, and later hits end
    // here.
    if (currentHp <= 0) return;
    currentHp -= damageHit;
    if (DamageTextActivePooling* texts = DamageTextActivePooling::Instance())
        texts->Show(transform().position(), damageHit, isHasCrit, def ? def->offsetDamageY : 0, damageNumber);
    if (healBar) healBar->UpdateHpFill(currentHp);
    Play(SingleSoundFx::SpiderCreepTakeDamage);
    if (currentHp <= 0) Death();
}

// Tweens on the transform, routines and tweens tagged with PatternId are stopped separately,
// because a wait from AfterWait is not a tween of the transform. Emptying track 1 blends the
// attack out over 0.2 seconds and leaves track 0 playing.
void BaseBoss::StopPattern() {
    world().tweens().Kill(&transform());
    StopAllRoutines();
    world().tweens().Kill(PatternId());
    if (skeleton) skeleton->state().SetEmptyAnimation(1, kClearAttackMix);
}

void BaseBoss::StopAtDeath() {
    // A dying boss should no longer be touched by collisions while it slides away.
    if (collider2D) collider2D->SetEnabled(false);
    world().tweens().Kill(&transform());
    StopAllRoutines();
    world().tweens().Kill(PatternId());
}

Tween BaseBoss::SlideOff() {
    // Speed-based, so the time depends on the distance: from x 5 at speed 10, the 20 units take 2
    // seconds.
    return world().tweens().MoveX(transform(), kSlideOffX, def->speedMove).SetSpeedBased();
}

void BaseBoss::PlayDeathSounds() {
    Play(deadSound);
    // Not tied to the boss or its pattern, and the callback captures nothing, so the defeat sound
    // can play after the boss is gone.
    world().tweens().NewSequence().AppendInterval(kDefeatSoundDelay).AppendCallback([] {
        Play(SingleSoundFx::BossDefeat);
    });
}

void BaseBoss::Death() {
    // Has to come before SlideOff: it kills the transform's tweens and would take the slide with
    // them.
    StopAtDeath();
    if (def) SetAnim(def->deathAnim, false);
    if (healBar) healBar->gameObject().SetActive(false);

    // Read before the slide starts, so seeds and egg appear where the boss fell.
    const Vec3 position = transform().position();
    if (isHasExpReward && def)
        if (ExpsPooling* seeds = ExpsPooling::Instance())
            seeds->ShowWithCountInRectangle(def->expSeedType, position, kSeedMinX, kSeedMaxX, kSeedMinY,
                                            kSeedMaxY, def->expSeedCount);
    if (isHasEggReward)
        if (GameManager* gm = GameManager::Instance()) gm->SpawnEgg(position);
    SlideOff().OnComplete([this] { SlideOffEnded(); });
    PlayDeathSounds();
}

float BaseBoss::Scattered(float x) {
    // Shifts a target by up to 0.3 either way: 2 becomes something from 1.7 to 2.3.
    return x + world().random().Range(-kScatterX, kScatterX);
}

Tween BaseBoss::WalkTo(float x) {
    return world()
        .tweens()
        .MoveX(transform(), x, def->speedMove)
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .SetId(PatternId());
}

// The id lets StopPattern cancel the wait, and the link ties it to the boss's life, so `then` does
// not run on a destroyed boss.
void BaseBoss::AfterWait(float delay, TweenCallback then) {
    world()
        .tweens()
        .NewSequence()
        .AppendInterval(delay)
        .AppendCallback(std::move(then))
        .SetId(PatternId())
        .SetLink(life());
}

void BaseBoss::SlideOffEnded() {
    world().Destroy(&gameObject());
    // Reported only now, so the level hears of the death after the slide has finished.
    if (LevelManager* level = LevelManager::Instance()) level->BossDeath();
}

void BaseBoss::SetIdleTrainLose() {
    if (def) SetAnim(def->idleAnim, true);
    // Clears only track 1, so the idle animation just set on track 0 keeps playing.
    StopPattern();
}

// Removes the boss without going through Death: no rewards, no sounds and no BossDeath call.
void BaseBoss::DestroyAll() {
    world().Destroy(&gameObject());
}

}  // namespace rg
