#pragma once
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "platform/math/Vec.h"
#include "platform/skeleton/TrackEntry.h"
#include "platform/tween/Tween.h"
#include "platform/world/Ref.h"

namespace rg {

class SkeletonAnimation;

// What is authored for the rider (data/allies.json).
struct RiderDef {
    std::string skeleton;
    std::string idleAnim, moveAnim, holdOnAnim, dieAnim, shootAnim, jumpUpAnim, jumpDownAnim, upgradeTakeAnim,
        upgradeLeaveAnim, upgradeIdleAnim;
    float jumpPower = 1;
    float jumpDuration = 0.5f;
    Vec3 jumpDownPos;  // beside the train at a station, in the train's space
    Vec3 moveToJump;   // where it walks before jumping down, and lands when jumping back
    float speedMove = 5;
};

// The rider who holds the train's gun: it grips the gun's handles while the train travels, acts out every
// firing cycle, and at stations jumps off to watch the repair and back on.
class CharacterController : public Singleton<CharacterController> {
public:
    static constexpr float kJumpUpDelay = 0.5f;  // after the leave animation starts

    const RiderDef* def = nullptr;
    std::vector<Ref<GameObject>> hands;
    Ref<SkeletonAnimation> skeleton;
    Vec3 originPos;  // the rider's place on the train

    void Start() override;

    void SetHandPos(const std::vector<Ref<GameObject>>& handPoses);
    void CancelHand();
    void SetAnimIdle() { SetAnim(def->idleAnim, true); }
    void SetAnimShoot() { SetAnim(def->shootAnim, false); }
    void Win();
    void Lose();
    // +1 faces right, -1 left.
    void Flip(int dir);
    TrackEntryRef SetAnim(const std::string& name, bool loop);
    // Sets track 0 whatever the index.
    TrackEntryRef SetAnim(int trackIndex, const std::string& name, bool loop);
    TrackEntryRef AddAnim(const std::string& name, bool loop);
    void JumpDownDelayUpgrade(bool isImmediate);
    void JumpUpToTrain();

    // The name of the animation on track 0, empty when none.
    std::string CurrentAnimName() const;

private:
    Tween JumpTo(Vec3 target);
};

}  // namespace rg
