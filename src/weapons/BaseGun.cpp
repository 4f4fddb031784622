/*
 * Turns shoot events into timed volleys and aims the gun by the stick or at an enemy. StartShoot
 * runs a loop that plays the shoot animation; the skeleton's "Fire" event, listened to once
 * InitInfo has run, calls Fire, which starts a volley of pooled bullets. gunInfo keeps the gun's
 * base values, while currentInfo is the working copy that boosts change and shots read. Aiming
 * turns the parent of ikMove, and FollowIk then copies ikMove's position to ikControl.
 */
#include "weapons/BaseGun.h"

#include <cmath>

#include "audio/SoundManager.h"
#include "enemies/BaseEnemy.h"
#include "level/LevelManager.h"
#include "platform/log/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/RectTransform.h"
#include "platform/world/Camera.h"
#include "platform/world/GameObject.h"
#include "platform/world/World.h"
#include "pooling/MultiEffectFxPooling.h"
#include "pooling/ObjectPooling.h"
#include "pooling/PlayerBulletActivePooling.h"
#include "ui/FloatingJoystick.h"
#include "ui/UiManager.h"
#include "weapons/BaseBullet.h"
#include "weapons/CharacterController.h"

namespace rg {

namespace {

constexpr float kResetAimDuration = 0.5f;
constexpr float kMinScalerRadius = 1;
constexpr float kMaxScalerRadius = 100;

// An angle in degrees brought into [0, 360).
float Wrap360(float degrees) {
    // fmod keeps the sign, so -30 stays -30 and becomes 330 on the next line.
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360.0f;
    // Adding 360 to a tiny negative angle can round to exactly 360, which lies outside the range,
    // so it becomes 0.
    return a >= 360.0f ? 0.0f : a;
}

// The shortest turn for a difference of angles: wrapped into [0, 360), then above 180 reduced by 360.
float ShortestTurn(float difference) {
    // A difference of 350 gives -10 and one of -350 gives 10; exactly 180 stays 180.
    const float d = Wrap360(difference);
    return d > 180.0f ? d - 360.0f : d;
}

}  // namespace

SkeletonAnimation* BaseGun::Skeleton() {
    if (!skeleton) skeleton = gameObject().GetComponent<SkeletonAnimation>();
    return skeleton.get();
}

// The point the aim turns about. Rotating it swings ikMove, its child, so each rotation must be
// followed by an update of ikControl. Null when ikMove is unset or has no parent.
Transform* BaseGun::AimPivot() const {
    return ikMove ? ikMove->transform().parent() : nullptr;
}

// Called again before each use, not just in Start, so pools that appear later are still picked up.
// A pool already set is kept.
void BaseGun::TakePools() {
    if (bulletPooling && muzzlePooling && impactPooling) return;
    ObjectPooling* pools = ObjectPooling::Instance();
    if (!pools) return;
    if (!bulletPooling) bulletPooling = pools->playerBulletPooling;
    if (!muzzlePooling) muzzlePooling = pools->playerMuzzlePooling;
    if (!impactPooling) impactPooling = pools->playerImpactPooling;
}

void BaseGun::Start() {
    if (!joystick)
        if (UiManager* ui = UiManager::Instance()) joystick = ui->joystick;
    Skeleton();
    if (!character) character = CharacterController::Instance();
    if (!cam) cam = Camera::Main(world());
    TakePools();
    // The forbidden arc from maxAngle to minAngle shrinks by extraAngle at each end: limits 190
    // and 350 with extraAngle 10 become 200 and 340. The limits are changed in place, so this must
    // happen only once.
    if (joystick) {
        minAngle -= joystick->extraAngle;
        maxAngle += joystick->extraAngle;
    }
}

void BaseGun::OnEnable() {
    // Kept in members because OnDisable hands the same callbacks to RemoveListener.
    _OnStartShoot = EventCallback::Of(this, &BaseGun::StartShoot);
    _OnStopShoot = EventCallback::Of(this, &BaseGun::StopShoot);
    EventDispatcher::RemoveListener(this, EventID::StartShoot, _OnStartShoot);
    EventDispatcher::RegisterListener(this, EventID::StartShoot, _OnStartShoot);
    EventDispatcher::RemoveListener(this, EventID::StopShoot, _OnStopShoot);
    EventDispatcher::RegisterListener(this, EventID::StopShoot, _OnStopShoot);
}

void BaseGun::OnDisable() {
    EventDispatcher::RemoveListener(this, EventID::StartShoot, _OnStartShoot);
    EventDispatcher::RemoveListener(this, EventID::StopShoot, _OnStopShoot);
    StopRoutine(waitForShootingIE);
}

void BaseGun::InitInfo(const GunInfo& info, bool isChangeGun) {
    // Boosts gained in the level carry over to a new gun as ratios of the old gun's base values: the
    // damage, and the cadence the same way, so a speed boost is not lost either.
    float damageRatio = 1, durationRatio = 1;
    // Must be worked out before gunInfo and currentInfo are overwritten below. With base damage 10
    // boosted to 15, the ratio is 1.5, and a new gun of damage 20 starts at 30. A base of zero
    // keeps the ratio at 1 and avoids dividing by it.
    if (isChangeGun) {
        if (gunInfo.damage > 0)
            damageRatio = static_cast<float>(currentInfo.damage) / static_cast<float>(gunInfo.damage);
        if (gunInfo.shootDuration > 0) durationRatio = currentInfo.shootDuration / gunInfo.shootDuration;
    }
    gunInfo = info;
    currentInfo = info.WorkingCopy();
    currentInfo.damage = math::RoundedProduct(currentInfo.damage, damageRatio);
    currentInfo.shootDuration *= durationRatio;
    // A fresh start drops the extra bullets and the spread; a change of gun keeps them.
    if (!isChangeGun) {
        multiShootCount = doubleShootCount = diagonalBulletCount = 1;
        angleOffset = 0;
    }
    if (SkeletonAnimation* s = Skeleton()) {
        // The old listener goes before the skeleton data is replaced, and a new one is added after
        // the state is cleared. With two listeners, one "Fire" event would shoot two volleys.
        DetachFireHandler();
        if (!gunInfo.dataAsset.empty()) s->SetSkeletonData(gunInfo.dataAsset);
        s->ClearState();
        AttachFireHandler();
    }
    if (!isChangeGun) ResetAngleShootImmediate();
    if (ikMove && ikControl) ikMove->transform().SetPosition(ikControl->transform().position());
}

void BaseGun::AttachFireHandler() {
    SkeletonAnimation* s = Skeleton();
    if (!s) return;
    fireListener_ = s->state().OnEvent([this](TrackEntry&, const SkeletonEvent& e) {
        if (e.name == "Fire") Fire();
    });
}

void BaseGun::DetachFireHandler() {
    if (fireListener_ == 0) return;
    if (SkeletonAnimation* s = Skeleton()) s->state().RemoveListener(fireListener_);
    // Zero marks that no listener is attached, which makes a repeated detach harmless.
    fireListener_ = 0;
}

void BaseGun::StartShoot() {
    // Ends a loop that is already running, so two start events in a row do not double the rate of
    // fire.
    StopRoutine(waitForShootingIE);
    waitForShootingIE = StartRoutine(WaitForShooting());
    if (LevelManager* level = LevelManager::Instance()) level->ImpostorStartShoot();
}

void BaseGun::StopShoot() {
    // Ends only the firing loop. A volley already under way is a routine of its own and is not
    // stopped here.
    StopRoutine(waitForShootingIE);
    if (LevelManager* level = LevelManager::Instance()) level->ImpostorStopShoot();
}

Routine BaseGun::WaitForShooting() {
    while (true) {
        if (SoundManager* sound = SoundManager::Instance())
            sound->PlaySingleSoundFx(currentInfo.shootSound, false);
        if (SkeletonAnimation* s = Skeleton()) {
            // No bullet is spawned here: the "Fire" event inside this animation does that, so the
            // shot matches the picture. Idle is queued to follow it.
            s->state().SetAnimation(0, shootAnim, false);
            if (CharacterController* rider = character.get()) rider->SetAnimShoot();
            s->state().AddAnimation(0, idleAnim, false, 0);
        }
        // Read on every pass, so a speed boost takes effect on the next one.
        co_await Seconds(currentInfo.shootDuration);
    }
}

void BaseGun::Fire() {
    TakePools();
    if (muzzlePooling && spawnMuzzle)
        muzzlePooling->Show(static_cast<int>(currentInfo.type), spawnMuzzle->transform().position(),
                            spawnMuzzle->transform().eulerAngles());
    // The volley is a routine because multi-shots are spread over time; it is not started on an
    // inactive gun.
    if (gameObject().activeInHierarchy()) StartRoutine(ShootVolley());
}

Routine BaseGun::ShootVolley() {
    // The counts are read live: an ability taken during a multi-shot changes its remaining volleys.
    const float s = currentInfo.offsetDoubleshot;
    // Half the width of the row, which centres it on the spawn point: 3 bullets spaced 0.2 apart
    // give c = 0.2, so they sit at -0.2, 0 and 0.2.
    const float c = s * static_cast<float>(doubleShootCount - 1) * 0.5f;
    for (int i = 0; i < multiShootCount; ++i) {
        for (int j = 0; j < diagonalBulletCount; ++j) {
            // Three rows get -1, 0 and 1, so an angleOffset of 20 turns them by -20, 0 and 20
            // degrees. A single row gets -1 and flies straight only while angleOffset is 0.
            const int d = j - 1;
            for (int k = 0; k < doubleShootCount; ++k) {
                Vec3 position;
                // Each further bullet is placed beside the one before it, along that bullet's own
                // up axis, so a tilted row stays square to its flight. The first of a row, or one
                // whose predecessor could not be spawned, is placed from the spawn point.
                if (BaseBullet* previous = oldBullet.get())
                    position = previous->transform().TransformPoint({0, s, 0});
                else if (spawnBulletTran)
                    position =
                        spawnBulletTran->transform().TransformPoint({0, s * static_cast<float>(k) - c, 0});
                baseBullet = SpawnOneBullet(position, d);
                oldBullet = baseBullet;
            }
            // Forgotten at the end of the row, or the next row would start beside this one instead
            // of at the spawn point.
            oldBullet.reset();
        }
        co_await Seconds(currentInfo.delayMultishot);
    }
}

// Returns null without a bullet pool or a muzzle. Damage and critical values are passed at this
// moment, so a later boost reaches only bullets fired after it.
BaseBullet* BaseGun::SpawnOneBullet(Vec3 position, int angleDir) {
    TakePools();
    if (!bulletPooling || !spawnMuzzle) return nullptr;
    const Vec3 gunEuler = transform().eulerAngles();
    const Vec3 rotation{
        gunEuler.x, gunEuler.y,
        spawnMuzzle->transform().eulerAngles().z + angleOffset * static_cast<float>(angleDir)};
    return bulletPooling->ShowAndReturn(static_cast<int>(currentInfo.type), position, rotation,
                                        currentInfo.damage, currentInfo.critPercent,
                                        currentInfo.damageCritPercent);
}

void BaseGun::ChangeBaseDamagePercent(float percent) {
    // Works on the boosted value, so boosts compound: 10 raised by 0.2 is 12, and again by 0.2 is
    // 14 after rounding.
    currentInfo.damage += math::RoundedProduct(currentInfo.damage, percent);
    Log::Message("ChangeBaseDamagePercent({}%) to {}", percent * 100, currentInfo.damage);
}

void BaseGun::ChangeShootDurationPercent(float percent) {
    // A fraction off the present interval: 0.2 takes 1 s to 0.8 s, and a second 0.2 takes it to
    // 0.64 s.
    currentInfo.shootDuration -= currentInfo.shootDuration * percent;
    Log::Message("ChangeShootDurationPercent({}%) to {}", percent * 100, currentInfo.shootDuration);
}

// Relative: a gun without critical hits stays without them.
void BaseGun::ChangeCritPercent(float percent) {
    currentInfo.critPercent += currentInfo.critPercent * percent;
}

void BaseGun::ChangeDamageCritPercent(float percent) {
    // Relative as well: 0.5 raised by 0.2 becomes 0.6, and 0 stays 0.
    currentInfo.damageCritPercent += currentInfo.damageCritPercent * percent;
}

void BaseGun::ShowImpactFx(Vec3 pos) {
    TakePools();
    // The effect follows the gun's present type, so a bullet still in flight when the gun changes
    // shows the new gun's impact.
    if (impactPooling) impactPooling->Show(static_cast<int>(currentInfo.type), pos);
}

void BaseGun::FollowIk() {
    if (ikControl && ikMove) ikControl->transform().SetPosition(ikMove->transform().position());
}

void BaseGun::Update() {
    if (isDeveloperKeys && world().input().GetKeyDown("Space")) {
        // These values stay set after the key press, so ordinary shots also fire three rows of
        // three until they are changed again or InitInfo resets them.
        angleOffset = 20;
        doubleShootCount = 3;
        diagonalBulletCount = 3;
        StartRoutine(ShootVolley());
    }
    // Touch aiming gives way while the gun is under automatic control, so the two do not fight
    // over the pivot.
    if (joystick && joystick->HasInput() && !isAutoControlGun) AimByTouch();
}

void BaseGun::AimByTouch() {
    FloatingJoystick* stick = joystick.get();
    Transform* pivot = AimPivot();
    if (!pivot) return;
    const float theta = math::AngleOf({stick->Horizontal(), stick->Vertical()}) + offsetZ;
    Camera* camera = cam ? cam.get() : Camera::Main(world());
    if (camera && stick->background) {
        const Vec2 p = world().input().pointerPosition();
        const Vec3 touch = camera->ScreenToWorldPoint({p.x, p.y, 0});
        const Vec3 centre = stick->background->transform().position();
        // The farther the touch is from the stick's centre, the faster the gun turns. The lower
        // limit keeps it turning for a touch at the centre. Without a camera or background the
        // previous value is used.
        scalerRadius =
            math::Clamp(Vec2::Distance(centre.xy(), touch.xy()), kMinScalerRadius, kMaxScalerRadius);
    }
    const float phi = Wrap360(pivot->eulerAngles().z);
    // The share of the remaining turn made this frame: speed 0.5, radius 4 and 0.02 s give 0.04.
    // Capping it at 1 keeps the gun from overshooting the finger.
    const float t = math::Clamp01(speed * scalerRadius * world().time().deltaTime());
    // From 350 towards 10 the turn is +20, so t = 0.5 gives 360, a short way through 0 instead of
    // a long swing back.
    float a = phi + t * ShortestTurn(theta - phi);
    // The forbidden arc lies between the limits (maxAngle below minAngle). Angles are compared in
    // [0, 360): a turn through 0 must not slip past the test.
    if (Wrap360(a) > maxAngle && Wrap360(a) < minAngle) {
        const float e = stick->extraAngle;
        const float finger = Wrap360(theta);
        // Picks a goal beyond the limit nearer to the finger. With limits 200 and 340 and
        // extraAngle 10, a finger at 330 gives 0, and one at 210 gives 540, which is 180. The step
        // is then made again from phi, discarding the one that entered the arc.
        const float goal =
            (minAngle - finger) < (finger - maxAngle) ? maxAngle - (180 + 2 * e) : minAngle + (180 + 2 * e);
        a = phi + t * ShortestTurn(goal - phi);
    }
    pivot->SetEulerAngles({0, 0, a});
    FollowIk();
}

void BaseGun::AutoRotateByEnemy(BaseEnemy* enemy) {
    Transform* pivot = AimPivot();
    if (!enemy || !pivot) return;
    const Vec2 dir = (enemy->transform().position() - pivot->position()).xy().Normalized();
    // Turns at once, without the gradual step or the angle limits of AimByTouch; offsetZ applies
    // the same way in both.
    pivot->SetEulerAngles({0, 0, math::AngleOf(dir) + offsetZ});
    FollowIk();
}

void BaseGun::ResetAngleShoot() {
    Transform* pivot = AimPivot();
    if (!pivot) return;
    // FollowIk runs on every tween update, since otherwise ikControl would stay behind while the
    // pivot turns back over half a second.
    world().tweens().Rotate(*pivot, {0, 0, 0}, kResetAimDuration).OnUpdate([this] { FollowIk(); });
}

void BaseGun::ResetAngleShootImmediate() {
    // The pivot turns first because that moves ikMove, its child; placing ikMove at the rest point
    // before the turn would let it be swung away again.
    if (Transform* pivot = AimPivot()) pivot->SetEulerAngles({0, 0, 0});
    if (!resetPos) return;
    const Vec3 rest = resetPos->transform().position();
    if (ikMove) ikMove->transform().SetPosition(rest);
    if (ikControl) ikControl->transform().SetPosition(rest);
}

void BaseGun::SetRotationZero() {
    // Turns the gun's own object, not the aim pivot.
    transform().SetEulerAngles({0, 0, 0});
}

}  // namespace rg
