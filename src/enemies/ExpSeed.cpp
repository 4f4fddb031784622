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

namespace {
constexpr float kFallDelay = 0.02f;
// A seed above this height falls to the ground band below; one already low settles a little.
constexpr float kHighY = -2;
constexpr float kGroundMinY = -4.2f;
constexpr float kGroundMaxY = -2.7f;
constexpr float kSettle = 0.2f;
// The drift ends off screen to the left.
constexpr float kDriftEndX = -13;
}  // namespace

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
    fallDelay_ = world().tweens().DelayedCall(kFallDelay, [this] { Fall(); }).SetLink(life());
}

void ExpSeed::Fall() {
    const Vec3 p = transform().position();
    const float y = p.y > kHighY ? world().random().Range(kGroundMinY, kGroundMaxY) : p.y - kSettle;
    fall_ = world()
                .tweens()
                .MoveLocalY(transform(), LocalTarget(transform(), {p.x, y, p.z}).y, def->speedFall)
                .SetSpeedBased()
                .SetEase(Ease::OutBounce)
                .SetId(TweenId(TweenID::ExpMoveBackY));
    ParallaxManager* parallax = ParallaxManager::Instance();
    if (!parallax || parallax->currentSpeedMove <= 0) return;
    drift_ = world()
                 .tweens()
                 .MoveLocalX(transform(), LocalTarget(transform(), {kDriftEndX, p.y, p.z}).x, def->speedMove)
                 .SetSpeedBased()
                 .SetEase(Ease::Linear)
                 .SetId(TweenId(TweenID::ExpMoveBackX))
                 .OnComplete([this] {
                     gameObject().SetActive(false);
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
                      gameObject().SetActive(false);
                      if (SoundManager* sound = SoundManager::Instance())
                          sound->PlaySingleSoundFx(SingleSoundFx::ExpSeedMoveToTrain, false);
                      if (GameManager* gm = GameManager::Instance()) gm->IncreaseExp(exp());
                      TweenCallback action = std::move(moveCompleteAction_);
                      if (action) action();
                  });
}

}  // namespace rg
