/*
 * Picks the big boss's attacks while it lives and, at its death, hands the fight to two halves.
 * CheckToAttack schedules one attack at a time, and the inherited walk back leads into it again.
 * Death starts loading the halves at once and shows them after the burst; the two routines meet in
 * `cratoMiniBosses`, which stays unset until then. Calls to continue, stand idle or be destroyed
 * also reach the halves once they exist.
 */
#include "bosses/CratoBoss.h"

#include "bosses/CratoMiniBoss.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/log/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/tween/TweenEngine.h"
#include "platform/world/ParticleEffect.h"
#include "platform/world/World.h"
#include "train/TrainController.h"

namespace rg {

namespace {
constexpr float kBurstAtLeast = 1;  // the transformation shows this long before the halves come out
constexpr float kHalfBand = 0.5f;
constexpr const char* kMiniBossKey = "CratoMiniBoss";
}  // namespace

void CratoBoss::Awake() {
    CratoPartBoss::Awake();
    if (crato) transformerSound = crato->transformerSound;
}

// The opening attack does not advance `waveAttack`, so with the train at half health or more the
// order is 1, 1, 2, 1, 2; a fight that opens below half runs 1, 2, 1, 2. A missing train counts as
// full health.
void CratoBoss::CheckToAttack() {
    if (IsDeath() || !crato) return;
    if (TrainDown()) {
        SetAnim(crato->idleAnim, true);
        return;
    }
    Log::Message("Check To Attack");
    const float p = train ? train->PercentHp() : 1.0f;
    float delay = 0;
    if (p >= kHalfBand) {
        Log::Message("Percent > 80");
        if (!isFirstAttacked) {
            isFirstAttacked = true;
            MoveToAttack1(crato->delayTimeStartAttack);
            return;
        }
        delay = crato->delayTimeAttack50100;
    } else {
        Log::Message("Percent < 50 -> ");
        delay = crato->delayTimeAttack50;
    }
    if (waveAttack % 2 != 0)
        MoveToAttack2(delay);
    else
        MoveToAttack1(delay);
    waveAttack += 1;
}

void CratoBoss::Death() {
    // This must come first: it clears pending steps, and run later it would take the death
    // routines and the slide with them.
    StopAtDeath();
    SetAnimDeath();
    SlideOff();  // nothing at its end: the halves take over
    PlayDeathSounds();
}

void CratoBoss::SetAnimDeath() {
    TrackEntryRef death = crato ? SetAnim(crato->deathAnim, false) : TrackEntryRef();
    // Loading begins together with the death animation, so the halves can be ready by the time the
    // burst has played.
    StartRoutine(DelaySpawnMiniBoss());
    auto burst = [this] {
        if (spawnFx) {
            spawnFx->gameObject().SetActive(true);
            spawnFx->Play();
        }
        Play(transformerSound);
        StartRoutine(DelayShowMiniBoss());
    };
    // With no track entry no completion would ever arrive, so the burst starts at once.
    if (death)
        death->onComplete = [burst](TrackEntry&) { burst(); };
    else
        burst();
}

Routine CratoBoss::DelaySpawnMiniBoss() {
    cratoMiniBosses.emplace();
    std::shared_ptr<AssetLoad> load = world().assets().LoadAsync(kMiniBossKey);
    co_await Load(load);
    if (!load->result || !crato) {
        Log::Error("DelaySpawnMiniBoss: {}", load->error.empty() ? "no mini boss template" : load->error);
        co_return;
    }
    const Vec3 at = transform().position();
    for (size_t i = 0; i < crato->bosssMiniOffset.size(); ++i) {
        GameObject* made = world().Instantiate(*load->result, at + crato->bosssMiniOffset[i], {});
        CratoMiniBoss* half = made ? made->GetComponent<CratoMiniBoss>() : nullptr;
        if (!half) continue;
        cratoMiniBosses->push_back(half);
        if (i < crato->cratoMiniBossAssets.size()) half->SetDataAsset(crato->cratoMiniBossAssets[i]);
        made->SetActive(false);
    }
    // Awake assigns the start delay, so the extra is added after it: a delay of 1 plus 0.5 lets
    // the last half open at 1.5 seconds.
    if (!cratoMiniBosses->empty() && cratoMiniBosses->back())
        cratoMiniBosses->back()->ChangeStartTime(crato->twoAttackMiniDuration);
}

Routine CratoBoss::DelayShowMiniBoss() {
    co_await Seconds(kBurstAtLeast);
    const auto* list = &cratoMiniBosses;
    co_await Until([list] { return list->has_value() && (*list)->size() == 2; });
    if (!crato) co_return;
    // The position is read anew because the boss has been sliding since the halves were made.
    const Vec3 at = transform().position();
    for (size_t i = 0; i < crato->bosssMiniOffset.size() && i < cratoMiniBosses->size(); ++i) {
        CratoMiniBoss* half = (*cratoMiniBosses)[i].get();
        if (!half) continue;
        half->transform().SetPosition(at + crato->bosssMiniOffset[i]);
        half->gameObject().SetActive(true);
        // With `currentDamage` 10 and `totalHp` 200, shares of 0.8 and 0.5 give each half 8 damage
        // and 100 health. The first half takes the egg reward, the second the seeds.
        half->SetUpBaseData(math::RoundedProduct(currentDamage, crato->percentDamageChild),
                            math::RoundedProduct(totalHp, crato->percentHpChild), i == 0, i == 1);
    }
    if (spawnFx) spawnFx->Stop();
    gameObject().SetActive(false);
}

void CratoBoss::ContinueAttack() {
    if (!IsDeath()) {
        // The old steps go first, or they would run alongside the restarted series.
        StopPattern();
        if (crato) SetAnim(crato->moveAnim, true);
        StartMove();
        return;
    }
    if (!cratoMiniBosses) return;
    for (const Ref<CratoMiniBoss>& half : *cratoMiniBosses)
        if (half) half->ContinueAttack();
}

void CratoBoss::SetIdleTrainLose() {
    BaseBoss::SetIdleTrainLose();
    if (!cratoMiniBosses) return;
    for (const Ref<CratoMiniBoss>& half : *cratoMiniBosses)
        if (half && !half->IsDeath()) {
            Log::Message("Set idle trian losse mini");
            half->SetIdleTrainLose();
        }
}

void CratoBoss::DestroyAll() {
    if (cratoMiniBosses)
        for (const Ref<CratoMiniBoss>& half : *cratoMiniBosses)
            if (half) world().Destroy(&half->gameObject());
    world().Destroy(&gameObject());
}

CratoMiniBoss* CratoBoss::FindBossMini() const {
    if (!cratoMiniBosses) return nullptr;
    for (const Ref<CratoMiniBoss>& half : *cratoMiniBosses)
        if (half && half->currentHp > 0) return half.get();
    return nullptr;
}

bool CratoBoss::AllMiniDeath() const {
    if (!cratoMiniBosses) return false;
    // An empty reference counts as dead; a single living half keeps the answer false.
    for (const Ref<CratoMiniBoss>& half : *cratoMiniBosses)
        if (half && half->currentHp > 0) return false;
    return true;
}

}  // namespace rg
