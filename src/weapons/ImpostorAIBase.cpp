/*
 * Drives an ally's life on the train: placing it, firing, reloading, falling and dying.
 * SetInitData puts it on its stand point with a full magazine, and StartShoot runs
 * WaitForShooting, a coroutine that plays the fire animation while there is a target. The
 * animation's "Fire" event comes back through HandleAnimationStateEvent to Shoot, which takes one
 * round from the count the loop reads. SetDef has to come first, because these steps take their
 * values from def, and isReadyShoot gates both starting and stopping.
 */
#include "weapons/ImpostorAIBase.h"

#include <cmath>

#include "audio/SoundManager.h"
#include "bosses/BaseBoss.h"
#include "core/AnimTrack.h"
#include "core/CharacterMoves.h"
#include "core/SaveKeyName.h"
#include "enemies/BaseEnemy.h"
#include "platform/log/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/store/SettingsStore.h"
#include "platform/tween/TweenEngine.h"
#include "platform/world/GameObject.h"
#include "platform/world/World.h"
#include "pooling/MultiEffectFxPooling.h"
#include "pooling/ObjectPooling.h"
#include "pooling/PlayerBulletActivePooling.h"
#include "train/TrainController.h"
#include "weapons/BaseBullet.h"
#include "weapons/BaseGun.h"

namespace rg {

namespace {

constexpr const char* kDieTweenId = "GunnerDie";
constexpr float kFollowTimeScaleAfter = 0.2f;  // the idle pose is applied at once, even in a pause
constexpr float kDeathDrop = 0.6f;
constexpr float kDeathDuration = 0.5f;

void Play(SingleSoundFx id) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySingleSoundFx(id, false);
}

bool Active(const Component* c) {
    return c && c->gameObject().activeInHierarchy();
}

}  // namespace

bool ImpostorAIBase::GunnerReceived(World& world) {
    return world.store().GetInt(SaveKeyName::ReceiveGunnerYellow, 0) != 0;
}

// A null definition clears def but leaves the sound copies from the earlier one in place.
void ImpostorAIBase::SetDef(const ImpostorAIDef* definition) {
    def = definition;
    if (!def) return;
    surpriseSound = def->surpriseSound;
    reloadSound = def->reloadSound;
}

void ImpostorAIBase::Start() {
    if (!skeleton) return;
    skeleton->state().OnEvent(
        [this](TrackEntry& entry, const SkeletonEvent& e) { HandleAnimationStateEvent(entry, e); });
}

void ImpostorAIBase::HandleAnimationStateEvent(TrackEntry&, const SkeletonEvent& e) {
    if (e.name == "Fire")
        Shoot();
    else
        AnimTrack::PlayFootstep(e.name);
}

TrackEntryRef ImpostorAIBase::SetAnim(const std::string& animName, bool loop) {
    return AnimTrack::Set(skeleton.get(), animName, loop);
}

TrackEntryRef ImpostorAIBase::AddAnim(const std::string& animName, bool loop) {
    return AnimTrack::Add(skeleton.get(), animName, loop);
}

std::string ImpostorAIBase::CurrentAnimName() const {
    return AnimTrack::Current(skeleton.get());
}

// The form has no flag of its own: it is read from the playing animation's name, so it must be
// asked before a new animation is set.
bool ImpostorAIBase::IsEggForm() const {
    return CurrentAnimName().find("Egg") != std::string::npos;
}

bool ImpostorAIBase::HasTarget() const {
    if (Active(enemyTarget.get())) return true;
    const BaseBoss* boss = bossTarget.get();
    return Active(boss) && !boss->IsDeath();
}

void ImpostorAIBase::Flip(int dir) {
    // Only x changes: the side view keeps its depth scale (a zero would leave no inverse).
    Vec3 s = transform().localScale();
    // Taking the absolute value first makes repeated calls harmless: x = -1.5 with dir 1 gives
    // 1.5, and again 1.5.
    s.x = std::abs(s.x) * static_cast<float>(dir);
    transform().SetLocalScale(s);
}

Vec3 ImpostorAIBase::StandPoint(int index) const {
    TrainController* train = TrainController::Instance();
    if (!train || index < 0 || index >= static_cast<int>(train->aiPoses.size()) ||
        !train->aiPoses[static_cast<size_t>(index)]) {
        // Falling back to the ally's own position leaves it where it is instead of sending it to
        // the origin.
        Log::Error("{}: the train has no stand point {}", gameObject().name(), index);
        return transform().position();
    }
    return train->aiPoses[static_cast<size_t>(index)]->transform().position();
}

Tween ImpostorAIBase::JumpTo(Vec3 target, const std::string& upAnim, const std::string& downAnim, float power,
                             float duration) {
    SetAnim(upAnim, false);
    AddAnim(downAnim, false);
    Play(SingleSoundFx::Jump);
    return CharacterMoves::Jump(transform(), target, power, duration);
}

void ImpostorAIBase::ChangeIgnoreTimeScale() {
    if (skeleton) skeleton->unscaledTime = false;
}

void ImpostorAIBase::SetInitData() {
    Log::Message("Gunner set init data");
    TweenEngine& tweens = world().tweens();
    // A death slide still running would go on moving the ally after it is placed below.
    tweens.Kill(TweenId(kDieTweenId));
    isReadyShoot = true;
    currentDamage = def->gunInfo.damage;

    // A pending call from an earlier setup would end the new unscaled period too soon.
    changeIgnoreTimeScale_.Kill();
    if (skeleton) skeleton->unscaledTime = true;
    SetAnim(def->idleAnim, true);
    changeIgnoreTimeScale_ =
        tweens.DelayedCall(kFollowTimeScaleAfter, [this] { ChangeIgnoreTimeScale(); }).SetLink(life());

    // startPosIndex counts from 1 and StandPoint from 0, so 1 means aiPoses[0]. currentPosIndex
    // below keeps the 1-based value.
    transform().SetPosition(StandPoint(def->startPosIndex - 1));
    // Done after the move, since the resting aim is an offset from the ally's new position.
    if (ikControl) ikControl->transform().SetPosition(transform().position() + def->restAim);
    bulletRemaining = def->bulletCount;
    currentPosIndex = def->startPosIndex;
}

void ImpostorAIBase::StartShoot() {
    if (!isReadyShoot) return;
    isCanShoot = true;
    // Stopping the old loop first keeps a second StartShoot from leaving two loops firing side by
    // side.
    StopRoutine(waitForShootingIE);
    waitForShootingIE = StartRoutine(WaitForShooting());
}

void ImpostorAIBase::StopShoot() {
    if (!isReadyShoot || !waitForShootingIE) return;
    isCanShoot = false;
    StopRoutine(waitForShootingIE);
}

// A missing skeleton or clip gives 0, so the reload then lasts just the shot interval.
float ImpostorAIBase::ReloadLength() const {
    const SkeletonData* data = skeleton ? skeleton->skeleton() : nullptr;
    const SkeletonClip* clip = data ? data->FindAnimation(def->reloadAnim) : nullptr;
    return clip ? clip->duration : 0.0f;
}

Routine ImpostorAIBase::WaitForShooting() {
    // Read once per loop: a changed interval takes effect at the next StartShoot.
    const float interval = def->gunInfo.shootDuration;
    while (true) {
        if (!HasTarget()) {
            // Waiting one fixed step keeps the endless loop from spinning without a target, and a
            // new target is noticed at the next step.
            co_await NextFixedStep();
            continue;
        }
        Play(SingleSoundFx::GunnerYellowShoot);
        SetAnim(def->fireAnim, false);
        // The shot itself comes with the animation's "Fire" event. A magazine left empty by a loop
        // stopped during its reload reloads on the next shot instead of never again.
        if (bulletRemaining <= 1) {
            Log::Message("REloading");
            if (TrackEntryRef reload = AddAnim(def->reloadAnim, false))
                reload->onStart = [this](TrackEntry&) {
                    if (SoundManager* sound = SoundManager::Instance())
                        sound->PlaySingleSoundFx(reloadSound, false);
                };
            AddAnim(def->idleAnim, true);
            // The round count is tested before the "Fire" event lowers it, so with 3 rounds the
            // third shot sees 1 and queues the reload. The refill comes only after the wait, so
            // stopping the loop meanwhile leaves the magazine low.
            co_await Seconds(ReloadLength() + interval);
            ReloadBullet();
        } else {
            co_await Seconds(interval);
        }
    }
}

BaseBullet* ImpostorAIBase::FireOneShot() {
    // Counted before the pools are checked, so a shot that yields no bullet still uses a round and
    // enters the report.
    bulletRemaining -= 1;
    ++shotCount;
    ObjectPooling* pools = ObjectPooling::Instance();
    if (!pools || !spawnBulletTran) return nullptr;
    const Transform& muzzle = spawnBulletTran->transform();
    const Vec3 position = muzzle.position();
    // The muzzle's turn as the world sees it, mirrored when the ally faces left.
    const Vec3 rotation{0, 0, math::AngleOf(muzzle.right().xy())};
    const int key = static_cast<int>(def->gunInfo.gunType);
    if (pools->impostorMuzzlePooling) pools->impostorMuzzlePooling->Show(key, position, rotation);
    if (!pools->impostorBulletPooling) return nullptr;
    return pools->impostorBulletPooling->ShowAndReturn(
        key, position, rotation, currentDamage, def->gunInfo.critPercent, def->gunInfo.damageCritPercent);
}

void ImpostorAIBase::Shoot() {
    FireOneShot();
}

void ImpostorAIBase::Fall() {
    StopShoot();
    // Taken before SetAnim replaces track 0; afterwards the name would be that of the fall itself.
    const std::string was = CurrentAnimName();
    TrackEntryRef fall = SetAnim(IsEggForm() ? def->fallEggAnim : def->fallAnim, false);
    if (was == def->surpriseEggAnim || !isReadyShoot) {
        AddAnim(was, true);  // back to what it was doing
        return;
    }
    // Back to firing only while the train's gun still fires: a fall that ends after the fight has
    // stopped (a cleared checkpoint, the level won) would leave the loop running on into the station or
    // the home screen.
    if (fall)
        fall->onComplete = [this](TrackEntry&) {
            // Looked up when the fall ends, not when it starts, because the train's gun may have
            // stopped in between.
            TrainController* train = TrainController::Instance();
            BaseGun* gun = train ? train->gun.get() : nullptr;
            if (gun && gun->isShooting()) StartShoot();
        };
}

void ImpostorAIBase::Death() {
    SetAnim(IsEggForm() ? def->deathEggAnim : def->deathAnim, false);
    // Slides to 0.6 below the first stand point in 0.5 seconds. The id lets SetInitData cancel the
    // slide.
    world()
        .tweens()
        .Move(transform(), StandPoint(0) - Vec3{0, kDeathDrop, 0}, kDeathDuration)
        .SetId(TweenId(kDieTweenId));
}

void ImpostorAIBase::Win() {
    if (!IsEggForm()) return;
    const int variant = world().random().Range(1, 3);
    SetAnim("Win" + std::to_string(variant) + "_Egg", true);
}

void ImpostorAIBase::SetScareInTrain() {
    if (!GunnerReceived(world()) || !IsEggForm()) return;
    transform().SetPosition(StandPoint(0));
    Flip(1);
    SetAnim(def->scareEggAnim, true);
}

}  // namespace rg
