#pragma once
#include <string>

#include "platform/math/Vec.h"
#include "platform/skeleton/TrackEntry.h"
#include "platform/world/Component.h"
#include "platform/world/Ref.h"

namespace rg {

class SkeletonAnimation;

struct TrainMovementDef {
    float trainTargetX = 0;  // where the train moves when travel starts
    std::string idle1Anim = "Idle_TrangThai1";
    std::string idle2Anim = "Idle_TrangThai2";
    std::string moveState1Anim = "Move_TrangThai1";
    std::string moveState2Anim = "Move_TrangThai2";
    Vec2 forceSmokeFx{-4, 1};  // the smoke's sideways force while travelling
};

// The train's animation states, its short moves on screen and the smoke of its funnel.
class TrainMovement : public Component {
public:
    const TrainMovementDef* def = nullptr;
    Ref<SkeletonAnimation> skeleton;
    Vec2 smokeForce;  // the smoke's current force multipliers (x, y)

    void StartMove();
    void StopMove(float moveTime);
    TrackEntryRef SetAnim(const std::string& name, bool loop);
    TrackEntryRef AddAnim(const std::string& name, bool loop);
    void PauseAnim();
    void ContinueAnim();
    void SetAnimMoveByState();
    void SetAnimIdleByState();
    void ResetState();
    void SetAnimMove();
    void Revival();
    void RestoreHpState1();
    void RestoreHpState2();
    void StartSmokeFly();
    void StopSmokeFly();
    // Swaps the train's look (the skeleton is re-initialised and its tracks emptied).
    void SetSkeletonData(const std::string& dataAsset);
    // The name of the animation on track 0, empty when none.
    std::string CurrentAnimName() const;

private:
    SkeletonAnimation* Skeleton();
};

}  // namespace rg
