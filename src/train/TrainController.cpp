/*
 * Keeps the train's health and turns each change of it into smoke, animation, sound and the health
 * bar. InitInfo sets the maximum and current health, ResetState readies the scene, and hits arrive
 * through TakeDamage. A hit that brings health to zero or below starts a chain: ShowLoseOrRevival
 * freezes the game and plays the die animation, then DieAnimationCompleted opens the revive or the
 * lose popup after a delay. trainInfo holds the unboosted values and currentInfo the boosted
 * working copy, and the ratio of their hp is the boost factor. Effects, managers and `def` may be
 * absent, so they are checked before use.
 */
#include "train/TrainController.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "boosters/BoosterManager.h"
#include "core/EventDispatcher.h"
#include "core/GameManager.h"
#include "level/LevelManager.h"
#include "level/ScaleCamera.h"
#include "level/TrainMovement.h"
#include "platform/assets/AssetRegistry.h"
#include "platform/log/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/skeleton/TrackEntry.h"
#include "platform/tween/TweenEngine.h"
#include "platform/world/GameObject.h"
#include "platform/world/ParticleEffect.h"
#include "platform/world/World.h"
#include "pooling/DamageTextActivePooling.h"
#include "pooling/TextMeshActivePooling.h"
#include "progression/WinPopup.h"
#include "services/FirebaseAnalyticEvent.h"
#include "ui/HealBar.h"
#include "ui/Pause.h"
#include "ui/UiManager.h"
#include "weapons/BaseGun.h"
#include "weapons/CharacterController.h"

namespace rg {

namespace {

void Show(ParticleEffect* fx) {
    if (!fx) return;
    fx->gameObject().SetActive(true);
    fx->Play();
}

void Hide(ParticleEffect* fx) {
    if (fx) fx->gameObject().SetActive(false);
}

// Reads the object's active flag, not whether particles are still playing.
bool IsShown(const ParticleEffect* fx) {
    return fx && fx->gameObject().activeSelf();
}

void PlaySound(SingleSoundFx id) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySingleSoundFx(id, false);
}

}  // namespace

// Looked up on first use and then kept, so it works before Start has run. It can still return
// null, and callers check for that.
TrainMovement* TrainController::Movement() {
    if (!movement) movement = gameObject().GetComponent<TrainMovement>();
    return movement.get();
}

// Health changes go through here so that the bar's fill follows the number. It does not clamp;
// callers see to the upper limit.
void TrainController::SetCurrentHp(int value) {
    currentHp = value;
    if (HealBar* bar = healBar.get()) bar->UpdateHpFill(value);
}

void TrainController::Start() {
    Movement();
}

void TrainController::InitInfo(const TrainInfo& info, bool isChangeTrain) {
    // A new train keeps the old one's health fraction and HpBoost factor.
    float f = 1, b = 1;
    // Both ratios are taken before trainInfo and currentInfo are overwritten below. With a base of
    // 100 boosted to 120 and 60 left, f is 0.5 and b is 1.2; a new train of 200 then gets a
    // maximum of 240 and 120 health.
    if (isChangeTrain && currentInfo.hp > 0 && trainInfo.hp > 0) {
        f = static_cast<float>(currentHp) / static_cast<float>(currentInfo.hp);
        b = static_cast<float>(currentInfo.hp) / static_cast<float>(trainInfo.hp);
    }
    trainInfo = info;
    currentInfo = info.WorkingCopy();
    if (TrainMovement* m = Movement()) m->SetSkeletonData(currentInfo.dataAsset);
    // The boosted maximum has to be in place first, because the next line takes the health
    // fraction from it.
    currentInfo.hp = math::RoundedProduct(currentInfo.hp, b);
    SetCurrentHp(math::RoundedProduct(currentInfo.hp, f));
    if (ParticleEffect* smoke = smokeTrainFx.get()) {
        smoke->transform().SetLocalPosition(currentInfo.pos);
        smoke->transform().SetLocalEulerAngles(currentInfo.angle);
    }
}

// Serves both a level start and a revival. Only a level start clears the damage tally and puts the
// train back at x = 0.
void TrainController::ResetState(bool isStartLevel) {
    TrainMovement* m = Movement();
    if (m) m->ResetState();
    Hide(smoke65Fx.get());
    Hide(smoke50Fx.get());
    if (gun) gun->transform().SetEulerAngles({0, 0, 0});
    if (isStartLevel) {
        damageTaken.Clear();
        Vec3 p = transform().position();
        transform().SetPosition({0, p.y, 0});
    }
    if (CharacterController* rider = CharacterController::Instance()) rider->SetAnimIdle();
    if (LevelManager* level = LevelManager::Instance()) level->ImpostorInitData();
    SetHealPosition();
    if (healBar) healBar->SetUp(currentInfo.hp);
    // Shown again here because ShowLoseOrRevival stops this smoke.
    Show(smokeTrainFx.get());
    if (m) m->StopSmokeFly();  // the smoke rises straight until the train sets off
}

void TrainController::TakeDamage(int damageHit, bool isShowTextDamage, std::string_view source) {
    // The empty position is never read, since HitFromBoss runs only when isFromBoss is true.
    TakeDamage(damageHit, {}, isShowTextDamage, false, source);
}

void TrainController::TakeDamage(int damageHit, Vec3 bossAttackPos, bool isShowTextDamage, bool isFromBoss,
                                 std::string_view source) {
    // Hits during the destruction (a late enemy bullet) are ignored, so it runs once.
    if (currentHp <= 0) return;
    // The tally takes the whole hit, even beyond the health left: 30 damage on 10 health records
    // 30 and leaves -20, which is why death is tested with <= 0.
    damageTaken.Add(source, damageHit);
    SetCurrentHp(currentHp - damageHit);
    ChangeSmokeFx(false);
    if (isShowTextDamage && def)
        if (DamageTextActivePooling* texts = DamageTextActivePooling::Instance())
            texts->Show(transform().position(), damageHit, false, def->damageTextOffsetY, damageNumber);
    if (currentHp <= 0) {
        PlaySound(SingleSoundFx::TrainBreak);
        ShowLoseOrRevival();
        return;
    }
    // A boss hit has its own reaction and returns before the medkit check and the ordinary damage
    // sound.
    if (isFromBoss) {
        HitFromBoss(bossAttackPos);
        return;
    }
    if (BoosterManager* boosters = BoosterManager::Instance()) boosters->SpawnMedkitImmediate(PercentHp());
    PlaySound(SingleSoundFx::TrainTakeDamage);
}

// Picks one of three bands by health. The upper bound of each damaged band belongs to it, so
// exactly criticalPercent counts as critical. `changeAnim` is true after healing and false after a
// hit.
void TrainController::ChangeSmokeFx(bool changeAnim) {
    if (!def) return;
    const float p = PercentHp();
    TrainMovement* m = Movement();
    if (p > def->criticalPercent && p <= def->damagedPercent) {
        // Smoke already showing means the band has not changed, so repeated hits neither restart
        // the effect nor the animation.
        if (IsShown(smoke65Fx.get())) return;
        Show(smoke65Fx.get());
        Hide(smoke50Fx.get());
        if (changeAnim && m) m->RestoreHpState1();
    } else if (p <= def->criticalPercent) {
        if (IsShown(smoke50Fx.get())) return;
        Show(smoke50Fx.get());
        Hide(smoke65Fx.get());
        // Entering the critical band changes the animation even after a hit, unlike the other two
        // bands. A train already standing before the gate gets the idle variant, otherwise the
        // moving one.
        if (!m) return;
        LevelManager* level = LevelManager::Instance();
        if (changeAnim)
            m->RestoreHpState2();
        else if (level && level->isTrainMovedToBeforeGate)
            m->SetAnimIdleByState();
        else
            m->SetAnimMoveByState();
    } else {
        Hide(smoke65Fx.get());
        Hide(smoke50Fx.get());
        if (changeAnim && m) m->RestoreHpState1();
    }
}

void TrainController::HitFromBoss(Vec3 bossAttackPos) {
    Show(bossBreakFx.get());
    if (bossHitFx) bossHitFx->transform().SetPosition(bossAttackPos);
    Show(bossHitFx.get());
    if (ScaleCamera* camera = ScaleCamera::Instance()) camera->ShakeCamera(0);
    if (TrainMovement* mover = Movement(); mover && def && mover->def) {
        const bool healthy = PercentHp() >= def->criticalPercent;
        const TrainMovementDef& moves = *mover->def;
        // The hit animation plays once, and the looping move animation is queued behind it so the
        // train does not stop on the last frame.
        mover->SetAnim(healthy ? def->hitNormalAnim : def->hitHalfAnim, false);
        mover->AddAnim(healthy ? moves.moveState1Anim : moves.moveState2Anim, true);
    }
    if (LevelManager* level = LevelManager::Instance()) level->ImpostorHit();
    // Knock-back from wherever the train is now; a new hit during one starts another.
    if (!def) return;
    TweenEngine& tweens = world().tweens();
    // Measured from the current x, while the way back always aims at `home`. At x = 0 a draw of
    // 1.5 pushes the train to -1.5, and a second hit there pushes it further left.
    const float back =
        transform().position().x - world().random().Range(def->knockBackX.x, def->knockBackX.y);
    TrainMovement* m = Movement();
    const float home = m && m->def ? m->def->trainTargetX : 0.0f;
    Transform* t = &transform();
    const float returnSpeed = def->knockBackReturnSpeed;
    tweens.MoveX(*t, back, def->knockBackDuration)
        .SetEase(Ease::InOutSine)
        .OnComplete([t, home, returnSpeed] {
            // Speed-based, so the value is units per second and not a duration: 2 units at a speed
            // of 4 take 0.5 s, and a longer knock-back takes longer to undo.
            t->gameObject()
                .world()
                .tweens()
                .MoveX(*t, home, returnSpeed)
                .SetSpeedBased()
                .SetEase(Ease::OutSine);
        });
}

// Runs once per death, because TakeDamage ignores hits from zero health down. The order matters:
// the barrier and PauseAll come first, and then the train's own animation is resumed so that its
// end can lead on to the popup.
void TrainController::ShowLoseOrRevival() {
    LevelManager* level = LevelManager::Instance();
    if (FirebaseAnalyticEvent* analytics = FirebaseAnalyticEvent::Instance())
        analytics->PushEvent(FireBaseEventID::LEVEL_DIE_, level ? level->CurrentCPWaveTurn() : std::string());
    if (UiManager* ui = UiManager::Instance()) {
        // A pause pressed in this same frame would freeze the destruction under the barrier below.
        if (ui->pausePopup && ui->pausePopup->isOpen()) ui->pausePopup->Dismiss();
        ui->ShowBarrier();
    }
    if (GameManager* gm = GameManager::Instance()) gm->PauseAll();
    EventDispatcher::PostEvent(this, EventID::StopShoot);

    if (ParticleEffect* smoke = smokeTrainFx.get()) smoke->Stop();
    TrackEntryRef die;
    if (TrainMovement* m = Movement()) {
        m->StopSmokeFly();
        m->ContinueAnim();  // the pause above stopped the train's figure too
        if (def) die = m->SetAnim(def->dieAnim, false);
    }
    if (CharacterController* rider = CharacterController::Instance()) rider->Lose();
    if (level) level->ImpostorLose();
    if (die)
        die->onComplete = [this](TrackEntry&) { DieAnimationCompleted(); };
    else
        DieAnimationCompleted();  // no die animation to wait for: never leave the level hanging
}

// isReviveShown decides the outcome: once it is set the level is lost, otherwise the revive popup
// is offered. Both branches wait through a sequence linked to this object's life, and both lift
// the barrier only after asking for their popup.
void TrainController::DieAnimationCompleted() {
    GameManager* gm = GameManager::Instance();
    TweenEngine& tweens = world().tweens();
    if (gm && gm->isReviveShown) {
        if (LevelManager* level = LevelManager::Instance()) level->TrainLose();
        tweens.NewSequence()
            .AppendInterval(def ? def->loseDelay : 0)
            .AppendCallback([] {
                Log::Message("Show Lose");
                UiManager* ui = UiManager::Instance();
                if (!ui) return;
                if (ui->winPopup) ui->winPopup->Show(false);
                ui->DisableBarrier();
            })
            .SetLink(life());
        return;
    }
    World* w = &world();
    tweens.NewSequence()
        .AppendInterval(def ? def->revivalDelay : 0)
        .AppendCallback([w] {
            Log::Message("Show Revival");
            // Time stops only when the delay has run, just before the popup opens.
            w->time().SetTimeScale(0);
            UiManager* ui = UiManager::Instance();
            if (!ui) return;
            ui->ShowRevivePopup();
            ui->DisableBarrier();
        })
        .SetLink(life());
}

// `percent` is a fraction of the boosted maximum. With 240 as the maximum and 200 left, 0.25 adds
// 60 and the cap brings 260 down to 240.
void TrainController::RestoreHp(float percent) {
    const int amount = math::RoundedProduct(currentInfo.hp, percent);
    SetCurrentHp(std::min(currentInfo.hp, currentHp + amount));  // capped at the boosted maximum
    // Follows the health change so that the smoke band is chosen from the new value.
    ChangeSmokeFx(true);
    StartRoutine(PlayHealingFx());
    if (BoosterManager* boosters = BoosterManager::Instance()) boosters->ResetMedkitAfterChangeHp();
    Log::Message("Restore HP to {}", currentHp);
}

// `percent` is a fraction added to the current maximum, so boosts compound. At 60 of 120, a boost
// of 0.5 gives a maximum of 180 and 90 health.
void TrainController::ChangeBaseHp(float percent) {
    // The train keeps its health fraction, so the boost heals by the same share.
    const float f =
        currentInfo.hp > 0 ? static_cast<float>(currentHp) / static_cast<float>(currentInfo.hp) : 0.0f;
    currentInfo.hp += math::RoundedProduct(currentInfo.hp, percent);
    const int hp = math::RoundedProduct(currentInfo.hp, f);
    // The bar learns the new maximum before SetCurrentHp sends it the new fill.
    if (healBar) healBar->ChangeMaxHp(hp, currentInfo.hp);
    SetCurrentHp(hp);
    ChangeSmokeFx(true);
    StartRoutine(PlayHealingFx());
    Log::Message("ChangeBaseHp to {}(Old = {}%)", currentInfo.hp, f);
}

// The first heal loads the effect and attaches it to the train; later ones reuse it. If loading
// fails, the healing sound still plays and the routine ends there, as there is no duration to wait
// for.
Routine TrainController::PlayHealingFx() {
    if (!healingFx) {
        std::shared_ptr<AssetLoad> load = world().assets().LoadAsync("Ability_HealingFx");
        co_await Load(load);
        // Another heal may have made it while this one waited: the effect exists once.
        if (!healingFx && load->result) {
            if (GameObject* made = world().Instantiate(*load->result, &transform())) {
                made->transform().SetLocalPosition({});
                healingFx = made->GetComponentInChildren<ParticleEffect>(true);
            }
        }
    }
    Show(healingFx.get());
    PlaySound(SingleSoundFx::Healing);
    if (!healingFx) co_return;
    co_await Seconds(healingFx->duration);
    Hide(healingFx.get());
}

void TrainController::ShowLevelUpfx() {
    PlaySound(SingleSoundFx::TrainLevelUp);
    Show(levelUpFx.get());
    if (TextMeshActivePooling* texts = TextMeshActivePooling::Instance(); texts && def)
        texts->Show(transform().position() + Vec3{0, def->levelUpTextOffsetY, 0}, std::string("升级!"));
    FirebaseAnalyticEvent* analytics = FirebaseAnalyticEvent::Instance();
    GameManager* gm = GameManager::Instance();
    // The level becomes a suffix of the event, so level 7 sends "_7".
    if (analytics && gm)
        analytics->PushEvent(FireBaseEventID::LEVEL_LEVELUP_, "_" + std::to_string(gm->currentTrainLevel));
}

// Linked to this object's life because the delayed callback uses `this`.
void TrainController::PlayUpdateGunFx() {
    Show(updateGunFx.get());
    world()
        .tweens()
        .DelayedCall(def ? def->updateGunFxTime : 0, [this] { Hide(updateGunFx.get()); })
        .SetLink(life());
}

void TrainController::PauseMove() {
    if (TrainMovement* m = Movement()) m->PauseAnim();
}

void TrainController::ContinueMove() {
    if (TrainMovement* m = Movement()) m->ContinueAnim();
}

void TrainController::SetIdleAnimStopBeforeGate() {
    // A destroyed train keeps its die animation, whose completion opens the popup; an idle set
    // here would replace it.
    if (currentHp <= 0) return;
    if (TrainMovement* m = Movement()) {
        m->SetAnimIdleByState();
        m->StopSmokeFly();
    }
}

void TrainController::PlaceHealBar(Vec3 local) {
    if (healBar) healBar->transform().SetLocalPosition(local);
}

// The bar sits at the top position while the gunner can shoot and at the bottom one otherwise,
// also when there is no level manager.
void TrainController::SetHealPosition() {
    LevelManager* level = LevelManager::Instance();
    if (level && level->GunnerCanShoot())
        SetHealPosUp();
    else
        SetHealPosBot();
}

void TrainController::SetHealPosUp() {
    if (def) PlaceHealBar(def->healTopPos);
}

void TrainController::SetHealPosBot() {
    if (def) PlaceHealBar(def->healBotPos);
}

// Refills to the boosted maximum first, since TakeDamage ignores hits while health is at or below
// zero. Passing false keeps the damage tally and the train's position.
void TrainController::Revival() {
    SetCurrentHp(currentInfo.hp);
    ResetState(false);
}

}  // namespace rg
