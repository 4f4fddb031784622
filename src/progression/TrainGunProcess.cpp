/*
 * Plays the unlock progress after a won level and passes on to the win results. ShowProcess resets
 * the popup and fills the bar. A partial bar ends in a delayed continue button, while a full one
 * starts the ShowReward routine, which presents the reward and brings up the claim. ClaimSuccess
 * unlocks the reward and closes after a short wait; Continue closes at once. The claimed_ flag and
 * isOpen guard both exits and ShowButton, as taps, videos and timers may arrive late.
 */
#include "progression/TrainGunProcess.h"

#include <cmath>
#include <string>

#include "audio/ButtonSound.h"
#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/QorUtility.h"
#include "platform/log/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/world/GameObject.h"
#include "platform/world/ParticleEffect.h"
#include "platform/world/World.h"
#include "progression/WinPopup.h"
#include "services/FirebaseAnalyticEvent.h"
#include "services/ISAdsManager.h"
#include "ui/UiManager.h"

namespace rg {

namespace {

// How far from 1 a bar's target may lie and still count as full.
constexpr float kFullTolerance = 1e-4f;

void PlayClip(const AudioClip& clip) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySingleSoundFx(clip, false);
}

void ShowFx(ParticleEffect* fx, bool show) {
    if (!fx) return;
    if (show) {
        fx->gameObject().SetActive(true);
        fx->Play();
    } else {
        fx->Stop();
        fx->gameObject().SetActive(false);
    }
}

void ShowResultsAsWin() {
    UiManager* ui = UiManager::Instance();
    if (ui && ui->winPopup) ui->winPopup->Show(true);
}

}  // namespace

bool TrainGunProcess::isOpen() const {
    return gameObject().activeSelf();
}

void TrainGunProcess::Start() {
    // claimButton is left out here: ShowReward wires it anew for each reward, since its action
    // depends on isFree.
    for (Button* button : {continueNormalButton.get(), continueClaimButton.get()}) {
        if (!button) continue;
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this] {
            ButtonSound();
            Continue();
        });
    }
    HideButtons();
}

// Hides the buttons when the popup is disabled, so the next showing doesn't open with one left
// over.
void TrainGunProcess::OnDisable() {
    HideButtons();
}

void TrainGunProcess::HideButtons() {
    for (Button* button : {continueNormalButton.get(), claimButton.get(), continueClaimButton.get()})
        if (button) button->gameObject().SetActive(false);
}

// Timers and the reward routine come through here, possibly after a claim or a close, so the
// button appears only while the popup is open and unclaimed.
void TrainGunProcess::ShowButton(Button* button) {
    if (button && !claimed_ && isOpen()) button->gameObject().SetActive(true);
}

void TrainGunProcess::SetGraphicAnimation(const char* name, bool loop) {
    if (graphic && graphic->valid()) graphic->state().SetAnimation(0, name, loop);
}

void TrainGunProcess::ShowFill(float fill) {
    if (processFill) processFill->SetFillAmount(fill);
    // Half percents round to the even number: a fill of 0.125 is 12.5 and reads 12%.
    if (currentProcessText)
        currentProcessText->SetText(std::to_string(math::RoundHalfEven(fill * 100)) + "%");
    if (!loadingfx || !startPoint || !endPoint) return;
    const float from = startPoint->transform().position().x;
    const float to = endPoint->transform().position().x;
    Transform& spark = loadingfx->transform();
    // The spark is kept between the bar's ends even for a fill below 0. With ends at x 100 and x
    // 300, a fill of 0.25 puts it at 150 and one of -0.25 at 100.
    spark.SetPosition({from + math::Clamp01(fill) * (to - from), spark.position().y, 0});
}

void TrainGunProcess::ShowProcess(const RewardProcess& reward, int levelJustPassed) {
    ShowFx(lightingFx.get(), false);
    ShowFx(rewardBoxFx.get(), false);
    // Ends what an earlier showing left pending, so that its presentation, delayed button or
    // delayed close can't act on the new reward.
    StopAllRoutines();
    world().tweens().Kill(TweenId(this));
    rewardProcess = reward;
    rewardShown_ = false;
    claimed_ = false;

    GameManager* gm = GameManager::Instance();
    std::string look, name;
    float scale = 1;
    if (reward.isGun()) {
        const size_t id = static_cast<size_t>(reward.gunType);
        // The enum value is the index into the gun list. A negative one turns huge as size_t and
        // fails the same test as one past the end; the name then stays empty and the figure keeps
        // its present skeleton data. Trains work the same way below.
        if (gm && gm->gunData && id < gm->gunData->guns.size()) {
            look = gm->gunData->guns[id].dataAsset;
            name = gm->gunData->guns[id].name;
        }
        scale = gunScale;
    } else {
        const size_t id = static_cast<size_t>(reward.trainType);
        if (gm && gm->trainData && id < gm->trainData->trains.size()) {
            look = gm->trainData->trains[id].dataAsset;
            name = gm->trainData->trains[id].name;
        }
        scale = trainScale;
    }
    if (rewardName) rewardName->SetText(name);
    if (graphic) {
        if (!look.empty()) graphic->SetSkeletonData(look);
        graphic->Initialize(true);
        graphic->transform().SetLocalScale({scale, scale, 1});
        SetGraphicAnimation("Idle", false);
    }
    gameObject().SetActive(true);

    // The bar opens at the share of the previous level. For claim level 5 and a span of 4, winning
    // level 3 starts it at 1 - 3/4 = 0.25 and fills it to 0.5.
    const float start = reward.TargetFill(levelJustPassed - 1);
    ShowFill(start);  // below the span the text tells the share as it is; the bar shows empty
    if (loadingfx) {
        loadingfx->gameObject().SetActive(true);
        loadingfx->Play();
    }
    const float target = reward.TargetFill(levelJustPassed);
    Log::Message("Im here {}", target);
    PlayClip(loadingRewardClip);

    Image* fill = processFill.get();
    if (!fill) return;
    // Being speed based, the tween takes speedBase as a rate, not a time: from 0.25 to 0.5 at a
    // rate of 0.5 takes half a second. Each update reads the bar back, so the text and the spark
    // follow what it shows.
    world()
        .tweens()
        .To([fill] { return fill->fillAmount(); }, [fill](float v) { fill->SetFillAmount(v); }, target,
            speedBase)
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .SetId(TweenId(this))
        .SetLink(life())
        .OnUpdate([this, fill] { ShowFill(fill->fillAmount()); })
        .OnComplete([this, target] {
            // A full bar goes on to the reward; a partial one just gets the plain continue button
            // after a pause.
            if (std::abs(target - 1) <= kFullTolerance) {
                StartRoutine(ShowReward());
                return;
            }
            world()
                .tweens()
                .DelayedCall(delayShowContinueButton, [this] { ShowButton(continueNormalButton.get()); })
                .SetId(TweenId(this))
                .SetLink(life());
        });
}

// Presents the reward in timed steps: box effect and gift punch, then the light and the figure's
// animation, then the claim button, and for a video reward the pass button last. ShowProcess stops
// it through StopAllRoutines when it opens again.
Routine TrainGunProcess::ShowReward() {
    if (claimButton && claimButton->transform().childCount() > 0)
        claimButton->transform().GetChild(0)->gameObject().SetActive(!rewardProcess.isFree);
    ShowFx(rewardBoxFx.get(), true);
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySingleSoundFx(SingleSoundFx::PopMini, false);
    if (gift)
        world().tweens().PunchScale(gift->transform(), {kGiftPunch, kGiftPunch, kGiftPunch}, kGiftPunchTime,
                                    10, 1);
    co_await Seconds(delayShowLightingFx);

    PlayClip(enoughRewardClip);
    ShowFx(lightingFx.get(), true);
    // A gun's claim waits until its firing showcase is over, while a train's is offered as soon as
    // its animation starts.
    if (rewardProcess.isGun()) {
        SetGraphicAnimation("Fire", true);
        co_await Seconds(kGunFireShowcase);
        SetGraphicAnimation("Idle", true);
    } else {
        SetGraphicAnimation("Move_TrangThai1", true);
    }

    rewardShown_ = true;
    if (Button* claim = claimButton.get()) {
        ShowButton(claim);
        // The listener of an earlier reward has to go, or one tap could run a free claim and a
        // video claim together.
        claim->onClick.RemoveAllListeners();
        if (rewardProcess.isFree) {
            claim->onClick.AddListener([this] {
                ButtonSound();
                ClaimSuccess();
            });
        } else {
            // A failed video leaves the popup as it is, the claim and the pass still offered.
            claim->onClick.AddListener([this] {
                ButtonSound();
                if (ISAdsManager* ads = ISAdsManager::Instance())
                    ads->CheckAndShowVideoReward([this] { ClaimSuccess(); }, nullptr);
            });
        }
    }
    // A free reward can't be passed over, so the routine ends here without the pass button.
    if (rewardProcess.isFree) {
        if (continueClaimButton) continueClaimButton->gameObject().SetActive(false);
        co_return;
    }
    // The pass is offered later than the claim. If the reward is claimed during this wait,
    // ShowButton keeps the pass hidden.
    co_await Seconds(delayShowContinueClaimButton);
    ShowButton(continueClaimButton.get());
}

void TrainGunProcess::ClaimSuccess() {
    // Reached from a tap or at the end of a video, so a second call, or one after the popup has
    // closed, must not unlock and report the reward again.
    if (claimed_ || !isOpen()) return;
    claimed_ = true;
    UiManager* ui = UiManager::Instance();
    // Stays up for the 1.5 seconds in which the claimed figure plays; CloseToResults takes it
    // down.
    if (ui) ui->ShowBarrier();
    PlayClip(claimSuccessClip);
    HideButtons();

    GameManager* gm = GameManager::Instance();
    FirebaseAnalyticEvent* analytics = FirebaseAnalyticEvent::Instance();
    if (rewardProcess.isGun()) {
        const int id = static_cast<int>(rewardProcess.gunType);
        QorUtility::UnlockGunBy(rewardProcess.gunType);
        if (gm) gm->AssignNewGun(id);
        if (analytics) analytics->PushEvent(FireBaseEventID::LV_CLAIM_, "_GUN_" + std::to_string(id));
        SetGraphicAnimation("Fire", true);
    } else {
        const int id = static_cast<int>(rewardProcess.trainType);
        QorUtility::UnlockTrainBy(rewardProcess.trainType);
        if (gm) gm->AssignNewTrain(id);
        if (analytics) analytics->PushEvent(FireBaseEventID::LV_CLAIM_, "_TRAIN_" + std::to_string(id));
        SetGraphicAnimation("Move_TrangThai1", true);
    }
    world()
        .tweens()
        .DelayedCall(kCloseAfterClaim, [this] { CloseToResults(); })
        .SetId(TweenId(this))
        .SetLink(life());
}

void TrainGunProcess::CloseToResults() {
    gameObject().SetActive(false);
    if (UiManager* ui = UiManager::Instance()) ui->DisableBarrier();
    ShowResultsAsWin();
}

void TrainGunProcess::Continue() {
    // After a claim the way out belongs to CloseToResults. Without this test the results could
    // open twice, and each WinPopup::Show credits the level's coins.
    if (claimed_ || !isOpen()) return;
    gameObject().SetActive(false);
    ShowResultsAsWin();
}

}  // namespace rg
