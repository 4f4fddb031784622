/*
 * Switches the scenery's scrolling on and off, at once or by easing the speed down to 0, and tells
 * the boosters of each start and each finished stop. The timed stop is a tween on this object,
 * which StartMove and the immediate StopMove cancel first.
 */
#include "level/ParallaxManager.h"

#include "boosters/BoosterManager.h"
#include "platform/tween/TweenEngine.h"
#include "platform/world/World.h"

namespace rg {

void ParallaxManager::StartMove() {
    // A slowdown still running would go on lowering the speed and then clear isCanParallax after
    // travel had resumed. Kill finds it by the target that the timed StopMove sets.
    world().tweens().Kill(TweenId(static_cast<const void*>(this)));
    isCanParallax = true;
    currentSpeedMove = speedMove;
    if (BoosterManager* boosters = BoosterManager::Instance()) boosters->ContinueMoveAll();
}

void ParallaxManager::StopMove() {
    world().tweens().Kill(TweenId(static_cast<const void*>(this)));
    isCanParallax = false;
    currentSpeedMove = 0;
    if (BoosterManager* boosters = BoosterManager::Instance()) boosters->StopMoveAll();
}

void ParallaxManager::StopMove(float time) {
    world()
        .tweens()
        .To([this] { return currentSpeedMove; }, [this](float v) { currentSpeedMove = v; }, 0.0f, time)
        .SetTarget(this)
        .SetLink(life())
        .OnComplete([this] {
            isCanParallax = false;
            if (BoosterManager* boosters = BoosterManager::Instance()) boosters->StopMoveAll();
        });
}

}  // namespace rg
