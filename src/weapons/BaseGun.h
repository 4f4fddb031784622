#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/EventDispatcher.h"
#include "platform/math/Vec.h"
#include "platform/routine/Routine.h"
#include "platform/world/Component.h"
#include "platform/world/Ref.h"
#include "weapons/GunData.h"

namespace rg {

class BaseBullet;
class BaseEnemy;
class Camera;
class CharacterController;
class FloatingJoystick;
class GameObject;
class MultiEffectFxPooling;
class PlayerBulletActivePooling;
class SkeletonAnimation;
class Transform;

// The train's gun. While the level flow says there is something to shoot it runs a firing cycle at the
// cadence of its working copy; the "Fire" event of each shoot animation releases a volley whose shape
// (multi-shot volleys, side-by-side bullets, fanned directions) the abilities set. The player aims it with
// the floating joystick, within angle limits. The working copy `currentInfo` lasts until the next InitInfo.
class BaseGun : public Component {
public:
    GunInfo gunInfo;      // the catalogue record of the current gun
    GunInfo currentInfo;  // the working copy; the abilities change it
    Ref<FloatingJoystick> joystick;

    // Scene values (data/weapons.json), set by the scene builder.
    float offsetZ = 0;   // degrees added to every aim angle
    float speed = 0;     // aim turn-rate factor
    float minAngle = 0;  // aim limits in degrees (world z angle of the aim pivot), widened when first active
    float maxAngle = 0;
    std::string shootAnim;
    std::string idleAnim;
    bool isDeveloperKeys = false;  // the space bar releases a wide volley (developer builds only)

    Ref<PlayerBulletActivePooling> bulletPooling;
    Ref<MultiEffectFxPooling> muzzlePooling;
    Ref<MultiEffectFxPooling> impactPooling;
    Ref<GameObject> spawnBulletTran;  // origin of the bullets
    Ref<GameObject> spawnMuzzle;      // the muzzle flash; its z angle is the bullets' base direction
    std::vector<Ref<GameObject>> handPoses;
    EventCallback _OnStartShoot;
    EventCallback _OnStopShoot;
    Ref<SkeletonAnimation> skeleton;
    Ref<CharacterController> character;
    Ref<Camera> cam;
    float scalerRadius = 1;           // last distance factor of the touch aiming, in [1, 100]
    Ref<GameObject> ikControl;        // the target the barrel follows
    Ref<GameObject> ikMove;           // a point on the aim arm; its parent is the aim pivot
    Ref<GameObject> resetPos;         // rest position of ikMove and ikControl
    RoutineHandle waitForShootingIE;  // the running firing cycle
    int multiShootCount = 1;          // volleys per "Fire" event
    int doubleShootCount = 1;         // side-by-side bullets per direction
    int diagonalBulletCount = 1;      // directions per volley
    float angleOffset = 0;            // degrees between neighbouring directions
    Ref<BaseBullet> baseBullet;       // the last bullet spawned in the current column
    Ref<BaseBullet> oldBullet;
    bool isAutoControlGun = false;

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    void InitInfo(const GunInfo& info, bool isChangeGun);

    // The event-bus listeners.
    void StartShoot();
    void StopShoot();
    bool isShooting() const { return static_cast<bool>(waitForShootingIE); }

    // The abilities' modifiers, on the working copy.
    void ChangeBaseDamagePercent(float percent);
    void ChangeShootDurationPercent(float percent);
    void ChangeCritPercent(float percent);
    void ChangeDamageCritPercent(float percent);
    void ChangeMultiShootCount(int count) { multiShootCount = count; }
    void ChangeDouBulletCount(int count) { doubleShootCount = count; }
    void ChangeDiagonalBulletCount(int count, float offset) {
        diagonalBulletCount = count;
        angleOffset = offset;
    }

    void ShowImpactFx(Vec3 pos);
    void AutoRotateByEnemy(BaseEnemy* enemy);
    void ResetAngleShoot();
    void ResetAngleShootImmediate();
    // The gun's own rotation back to zero (a checkpoint start).
    void SetRotationZero();
    // The pivot the aim turns: the parent of ikMove.
    Transform* AimPivot() const;

    // What the "Fire" event does: the muzzle flash and a volley.
    void Fire();
    BaseBullet* SpawnOneBullet(Vec3 position, int angleDir);

    Routine WaitForShooting();
    Routine ShootVolley();

private:
    SkeletonAnimation* Skeleton();
    void TakePools();
    void AttachFireHandler();
    void DetachFireHandler();
    void AimByTouch();
    void FollowIk();

    uint64_t fireListener_ = 0;
    bool limitsWidened_ = false;
};

}  // namespace rg
