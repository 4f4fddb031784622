#pragma once
#include <string>

#include "audio/SingleSound.h"
#include "core/MinMax.h"
#include "platform/math/Vec.h"
#include "platform/routine/Routine.h"
#include "platform/skeleton/TrackEntry.h"
#include "platform/tween/Tween.h"
#include "platform/world/Component.h"
#include "platform/world/Ref.h"

namespace rg {

struct AudioClip;
class AudioSource;
class ParticleEffect;
class SkeletonAnimation;

// What is authored for one member of the station crew (data/crew.json). Positions are in world space,
// around the train standing in the station.
struct StaffDef {
    std::string name;
    std::string skeleton;
    std::string idleAnim, moveAnim, jumpUpAnim, jumpDownAnim, fixAnim;
    std::string waveHandAnim;  // may be empty
    std::string fixEvent;      // the animation event at which the work sound and effect start
    SingleSound fixSound;      // without a clip the member works silently
    int dir = 1;               // the side it enters from: +1 right, -1 left
    MinMaxFloat posInitY;      // the entry height
    MinMaxFloat speedMove;     // a new speed is drawn for every walk
    Vec3 targetFix;            // where it works
    float moveToTrainDelay = 0;
    Vec3 waitPos;  // where it waits after the work
    // The climbers: the run-up point and the landings.
    Vec3 targetToJump, targetJump, targetJumpHead, targetJumpRoof;
    float jumpPower = 1;
    float jumpDuration = 0.5f;
};

// A member of the station crew: it walks in from its edge of the screen, climbs onto or up to the train,
// works on it with sound and effect while the player picks the station's reward, steps back, waves and is
// left behind as the scenery scrolls away. On the home screen it stands at work. The station drives it;
// it only animates and makes sounds.
class BaseStaff : public Component {
public:
    const StaffDef* def = nullptr;
    Ref<SkeletonAnimation> skeleton;
    Ref<ParticleEffect> fixFx;  // may be absent
    SingleSound fixSound;       // the member's own copy: it keeps its own rate limit
    Ref<AudioSource> fixAudioSource;
    bool isMoveToOutScreen = false;

    void SetDef(const StaffDef* definition) {
        def = definition;
        if (def) fixSound = def->fixSound;
    }

    void Start() override;
    virtual void HandleAnimationEvent(TrackEntry& entry, const SkeletonEvent& e);
    virtual void SetUpInHome();
    virtual void MoveToTrain() { SetAnim(def->moveAnim, true); }
    virtual void LeaveFromTrain();
    virtual void Fix() { SetAnim(def->fixAnim, true); }
    void Update() override;

    void SetUpStartInfo();
    void StopFix();
    void MoveOutScreen() { isMoveToOutScreen = true; }
    void SetWaveHand();
    TrackEntryRef SetAnim(const std::string& name, bool loop);
    TrackEntryRef AddAnim(const std::string& name, bool loop);
    // +1 faces right, -1 left.
    void Flip(int dir);

    // The x beyond which a member is out of sight: (RightBorderX + 1), spread on screens wider than 16:9.
    static float ScreenEdge();
    // The name of the animation on track 0, empty when none.
    std::string CurrentAnimName() const;

protected:
    // Walks at a speed drawn from speedMove, linear.
    Tween WalkTo(Vec3 target);
    // One jump with the jump animations and sound.
    Tween JumpTo(Vec3 target, float power, float duration);
    // Walks to a random point within one unit of `waitPos`.
    Tween WalkToWait();
    // Walks to targetFix and works there.
    void WalkToWork();
    // Walks to its waiting spot, turns to the train and waves.
    void StepBackAndWave();
    void StopFixFx();
    void StopFixSound();

private:
    Routine DelayMoveToTrain();
    const AudioClip* fixClip_ = nullptr;  // what fixAudioSource was given, so a reused source is left alone
};

}  // namespace rg
