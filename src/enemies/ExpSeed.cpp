/*
 * Moves an experience seed through its life by tweens. MoveBack waits, then Fall drops it and,
 * while the scenery moves, drifts it left until it is switched off and recorded by colour in its
 * pool. MoveToTrainToUpLevel instead flies it to the train, where it pays its experience and
 * reports its arrival. Each tween's handle is kept so that OnDisable can end it.
 */
#include "enemies/ExpSeed.h"

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/TweenID.h"
#include "enemies/ExpsPooling.h"
#include "enemies/LocalTarget.h"
#include "level/ParallaxManager.h"
#include "platform/tween/TweenEngine.h"
#include "platform/world/World.h"

namespace rg {

void ExpSeed::OnDisable() {
    // Nothing of a finished life moves or records a seed that is back in its pool.
    fallDelay_.Kill();
    fall_.Kill();
    drift_.Kill();
    flight_.Kill();
    trailEmitting = false;
}

void ExpSeed::MoveBack() {
    trailEmitting = false;
    if (!field) return;
    fallDelay_ = world().tweens().DelayedCall(field->seedFallDelay, [this] { Fall(); }).SetLink(life());
}

// With seedHighY 1 and seedSettle 0.2, a seed at y 0.5 settles to 0.3, while one at y 3 lands at a
// random height in the band.
void ExpSeed::Fall() {
    const Vec3 p = transform().position();
    // A seed above the ground band falls into it; one already low settles a little.
    const float y = p.y > field->seedHighY
                        ? world().random().Range(field->seedGroundY.x, field->seedGroundY.y)
                        : p.y - field->seedSettle;
    fall_ = world()
                .tweens()
                .MoveLocalY(transform(), LocalTarget(transform(), {p.x, y, p.z}).y, def->speedFall)
                .SetSpeedBased()
                .SetEase(Ease::OutBounce)
                .SetId(TweenId(TweenID::ExpMoveBackY));
    ParallaxManager* parallax = ParallaxManager::Instance();
    // With the scenery standing still the seed only falls and stays where it lands.
    if (!parallax || parallax->currentSpeedMove <= 0) return;
    drift_ =
        world()
            .tweens()
            .MoveLocalX(transform(), LocalTarget(transform(), {field->leftEdgeX, p.y, p.z}).x, def->speedMove)
            .SetSpeedBased()
            .SetEase(Ease::Linear)
            .SetId(TweenId(TweenID::ExpMoveBackX))
            .OnComplete([this] {
                gameObject().SetActive(false);
                // Only the colour is recorded; the object itself is free for reuse, and a seed of
                // that colour stands in for it when the wave's seeds are collected.
                if (pool) pool->AddToExpSpawned(expSeedType());
            });
}

void ExpSeed::EnableTrail() {
    ++trailGeneration;
    trailEmitting = true;
}

void ExpSeed::MoveToTrainToUpLevel(Vec3 target, float moveDur, TweenCallback moveCompleteAction) {
    EnableTrail();
    moveCompleteAction_ = std::move(moveCompleteAction);
    flight_ = world()
                  .tweens()
                  .MoveLocal(transform(), LocalTarget(transform(), target), moveDur)
                  .SetEase(Ease::Linear)
                  .SetId(TweenId(TweenID::ExpMoveToTrain))
                  .OnComplete([this] {
                      // The order matters: the seed is off and its experience counted before the
                      // action runs, because the last seed's action moves the game on.
                      gameObject().SetActive(false);
                      if (SoundManager* sound = SoundManager::Instance())
                          sound->PlaySingleSoundFx(SingleSoundFx::ExpSeedMoveToTrain, false);
                      if (GameManager* gm = GameManager::Instance()) gm->IncreaseExp(exp());
                      // Moved to a local so the member is already empty when the action runs, and
                      // a new action stored meanwhile is not lost.
                      TweenCallback action = std::move(moveCompleteAction_);
                      if (action) action();
                  });
}

}  // namespace rg
