/*
 * Flies a collected egg in two chained sequences: the first brings it to the world origin, and its
 * last callback shows the flare and builds the second, which carries the egg to the train and
 * hides it. Both share the IncreaseEgg id and are linked to the egg's life, so they can be
 * addressed together and end with the egg.
 */
#include "core/Egg.h"

#include "audio/SoundManager.h"
#include "core/TweenID.h"
#include "platform/tween/TweenEngine.h"
#include "platform/world/World.h"
#include "train/TrainController.h"

namespace rg {

void Egg::MoveToFrameUi(std::function<void()> completeAction) {
    gameObject().SetActive(true);
    TweenEngine& tweens = world().tweens();
    Transform& t = transform();
    tweens.NewSequence()
        .AppendInterval(0.5f)
        .Append(tweens.Move(t, {0, 0, 0}, 1).SetEase(Ease::OutSine))
        .Join(tweens.Scale(t, Vec3{1, 1, 1}, 1).SetEase(Ease::OutBack))
        .AppendCallback([this, completeAction = std::move(completeAction)]() mutable {
            if (SoundManager* sound = SoundManager::Instance())
                sound->PlaySingleSoundFx(SingleSoundFx::CollectEggSuccess, false);
            if (flareFx) flareFx->SetActive(true);
            TweenEngine& tw = world().tweens();
            Transform& self = transform();
            TrainController* train = TrainController::Instance();
            // Read after the first flight, so it is where the attack point stands at this moment;
            // without a train the target is the origin, where the egg already is.
            Vec3 target = train && train->attackPoint ? train->attackPoint->transform().position() : Vec3{};
            // Without its record the egg goes to the train at once.
            float fly = def ? def->speedMove : 0;
            // With the default record the pause is 0.5 s and the flight 1 s, so the whole
            // collection lasts 0.5 + 1 + 0.5 + 1 = 3 s.
            tw.NewSequence()
                .AppendInterval(def ? def->delayMoveToUi : 0)
                .AppendCallback([this] {
                    if (flareFx) flareFx->SetActive(false);
                })
                .Append(tw.Move(self, target, fly).SetEase(Ease::OutSine))
                .Join(tw.Scale(self, Vec3{0.5f, 0.5f, 1}, fly).SetEase(Ease::OutSine))
                .AppendCallback([this, completeAction] {
                    if (SoundManager* sound = SoundManager::Instance())
                        sound->PlaySingleSoundFx(SingleSoundFx::ExpSeedMoveToTrain, false);
                    gameObject().SetActive(false);
                    if (completeAction) completeAction();
                })
                .SetId(TweenId(TweenID::IncreaseEgg))
                .SetLink(life());
        })
        .SetId(TweenId(TweenID::IncreaseEgg))
        .SetLink(life());
}

}  // namespace rg
