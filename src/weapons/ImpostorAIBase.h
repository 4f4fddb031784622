#pragma once
#include <string>

#include "audio/SingleSound.h"
#include "platform/math/Vec.h"
#include "platform/routine/Routine.h"
#include "platform/skeleton/TrackEntry.h"
#include "platform/tween/Tween.h"
#include "platform/world/Component.h"
#include "platform/world/Ref.h"
#include "weapons/ImpostorAIDef.h"

namespace rg {

class BaseBoss;
class BaseBullet;
class BaseEnemy;
class SkeletonAnimation;
class World;

// An ally that rides the train and shoots on its own: a timed firing loop with reloads while the train's
// gun shoots, a fall when a boss hits the train, a dead pose when the train is destroyed, a cheer at the
// final station, and cowering while it still carries the level's egg. Its kinds choose the targets and
// add the walks and jumps. Everything authored sits in `def`.
class ImpostorAIBase : public Component {
public:
    const ImpostorAIDef* def = nullptr;

    int currentDamage = 0;
    Ref<SkeletonAnimation> skeleton;
    Ref<GameObject> spawnBulletTran;  // the muzzle: where shots start and which way they fly
    Ref<GameObject> ikControl;        // the aim target the arms follow
    Ref<BaseEnemy> enemyTarget;
    Ref<BaseBoss> bossTarget;
    bool isCanShoot = false;
    int bulletRemaining = 0;
    int currentPosIndex = 0;
    bool isReadyShoot = false;
    SingleSound surpriseSound;  // the ally's own copies: they keep their own rate limits
    SingleSound reloadSound;
    RoutineHandle waitForShootingIE;
    // Shots fired and enemies and bosses killed by them since the ally was made, for the play reports.
    int shotCount = 0;
    int killCount = 0;

    // Points the ally at its authored values and takes its own copies of the sounds.
    void SetDef(const ImpostorAIDef* definition);

    void Start() override;
    virtual void HandleAnimationStateEvent(TrackEntry& entry, const SkeletonEvent& e);
    virtual void StartShoot();
    virtual void StopShoot();
    virtual void SetInitData();
    virtual void Shoot();
    virtual void Death();
    virtual void JumpDownDelayUpgrade(bool /*isImmediate*/) {}
    virtual void JumpUpToTrain() {}

    void ChangeIgnoreTimeScale();
    Routine WaitForShooting();
    void ReloadBullet() { bulletRemaining = def->bulletCount; }
    void Fall();
    void Win();
    void SetScareInTrain();
    // +1 faces right, -1 left.
    void Flip(int dir);
    TrackEntryRef SetAnim(const std::string& animName, bool loop);
    TrackEntryRef AddAnim(const std::string& animName, bool loop);

    // The name of the animation on track 0, empty when none.
    std::string CurrentAnimName() const;
    // Still carrying the egg: the animation on track 0 is one of the egg form's.
    bool IsEggForm() const;
    // A living enemy or boss to shoot at.
    bool HasTarget() const;
    // A shot of this ally has killed what it hit.
    void CountKill() { ++killCount; }
    // The player has the yellow gunner: it boarded the train once ("ReceiveGunnerYellow").
    static bool GunnerReceived(World& world);

protected:
    // The world position of the train's stand point `index`; the ally's own when there is none.
    Vec3 StandPoint(int index) const;
    // Jumps with the jump animations and sound: to `target` in the parent's space.
    Tween JumpTo(Vec3 target, const std::string& upAnim, const std::string& downAnim, float power,
                 float duration);
    // The bullet of one shot (the muzzle flash shown), or null when the pools have none.
    BaseBullet* FireOneShot();

private:
    float ReloadLength() const;
    Tween changeIgnoreTimeScale_;
};

}  // namespace rg
