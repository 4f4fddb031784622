/*
 * Offers a revival on a countdown and leads to one of two exits. Show resets the views and waits
 * out the lead-in, then StartCountdown runs the number and the ring side by side. Continue,
 * reached through the video, revives the train and clears the enemies around it; Lose, reached by
 * the close button or the empty ring, opens the results as a loss. Both exits kill the countdown,
 * so that it can't end the offer a second time.
 */
#include "progression/Revival.h"

#include <string>
#include <vector>

#include "audio/ButtonSound.h"
#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/TweenID.h"
#include "enemies/BaseEnemy.h"
#include "enemies/EnemyPooling.h"
#include "level/LevelManager.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/world/World.h"
#include "pooling/EnemyBulletActivePooling.h"
#include "pooling/ObjectPooling.h"
#include "progression/WinPopup.h"
#include "services/FirebaseAnalyticEvent.h"
#include "services/ISAdsManager.h"
#include "train/TrainController.h"
#include "ui/UiManager.h"

namespace rg {

namespace {

// One id covers the lead-in, the number and the ring, so a single Kill, Pause or Play acts on all
// of them.
TweenId FillTimeId() {
    return TweenId(TweenID::RevivalFillTime);
}

void Play(SingleSoundFx id) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySingleSoundFx(id, false);
}

}  // namespace

void Revival::Start() {
    if (watchAdsButton) {
        watchAdsButton->onClick.RemoveAllListeners();
        watchAdsButton->onClick.AddListener([this] { OnWatchAdsButton(); });
    }
    if (closeButton) {
        closeButton->onClick.RemoveAllListeners();
        closeButton->onClick.AddListener([this] { OnCloseButton(); });
    }
}

void Revival::SetNumber(int value) {
    countShown = value;
    if (timeFillText) timeFillText->SetText(std::to_string(value));
}

void Revival::Show() {
    ++shown;
    TweenEngine& tweens = world().tweens();
    // A countdown left from an earlier showing is dropped before the ring and the number go back
    // to full, or it would go on lowering them.
    tweens.Kill(FillTimeId());
    if (circleFill) circleFill->SetFillAmount(1);
    const int seconds = def ? def->delayLoseTime : 0;
    SetNumber(seconds);
    gameObject().SetActive(true);
    // The game stands still behind the offer (time scale 0): everything here runs on real time.
    tweens.NewSequence()
        .AppendInterval(def ? def->leadIn : 0)
        .AppendCallback([this] { StartCountdown(); })
        .SetId(FillTimeId())
        .SetUnscaled()
        .SetLink(life());
}

void Revival::StartCountdown() {
    TweenEngine& tweens = world().tweens();
    const int seconds = def ? def->delayLoseTime : 0;
    // Both start at the full value, so the opening number makes no sound. From 5, the first tick
    // comes on the change to 4, and CountdownLast plays on reaching 0.
    counter_ = lastCount_ = seconds;
    tweens
        .To([this] { return counter_; },
            [this](int value) {
                counter_ = value;
                if (value != lastCount_) {
                    Play(value > 0 ? SingleSoundFx::CountdownNormal : SingleSoundFx::CountdownLast);
                    lastCount_ = value;
                }
                SetNumber(value);
            },
            0, static_cast<float>(seconds))
        .SetEase(Ease::Linear)
        .SetId(FillTimeId())
        .SetUnscaled()
        .SetLink(life());
    Image* fill = circleFill.get();
    if (!fill) return;
    // This tween, not the number's, closes the offer: its OnComplete calls Lose once the ring is
    // empty. It lasts as long as the number's, so both reach 0 together.
    tweens
        .To([fill] { return fill->fillAmount(); }, [fill](float value) { fill->SetFillAmount(value); }, 0.0f,
            static_cast<float>(seconds))
        .SetEase(Ease::Linear)
        .SetId(FillTimeId())
        .SetUnscaled()
        .OnComplete([this] { Lose(); })
        .SetLink(life());
}

void Revival::OnWatchAdsButton() {
    ButtonSound();
    World* w = &world();
    // The countdown is held during the video, or it could run out and call Lose behind it. A
    // failed video lets it go on from where it stopped; fail needs just the world for that, so it
    // doesn't capture the popup.
    w->tweens().Pause(FillTimeId());
    auto fail = [w] { w->tweens().Play(FillTimeId()); };
    // With no ads manager the revival is granted at once.
    if (ISAdsManager* ads = ISAdsManager::Instance())
        ads->CheckAndShowVideoReward([this] { Continue(); }, fail);
    else
        Continue();
}

void Revival::OnCloseButton() {
    ButtonSound();
    Lose();
}

void Revival::Continue() {
    gameObject().SetActive(false);
    // The countdown is paused here, not finished. It has to go, because its end would call Lose on
    // a train that has been revived.
    world().tweens().Kill(FillTimeId());
    Play(SingleSoundFx::ReviveSuccess);
    if (GameManager* gm = GameManager::Instance()) gm->RevivalSuccess();
    ClearAroundTrain();
    if (FirebaseAnalyticEvent* analytics = FirebaseAnalyticEvent::Instance()) {
        analytics->PushEvent(FireBaseEventID::LEVEL_REVIVE_, "");
        LevelManager* level = LevelManager::Instance();
        analytics->PushEvent(FireBaseEventID::LV_REVIVE_, level ? level->CurrentCPWaveTurn() : std::string());
    }
}

void Revival::ClearAroundTrain() {
    TrainController* train = TrainController::Instance();
    EnemyPooling* pool = EnemyPooling::Instance();
    if (!train || !pool || !def) return;
    // The blast is centred on the attack point, or on the train itself when it has none.
    const Vec3 at =
        train->attackPoint ? train->attackPoint->transform().position() : train->transform().position();
    // Distances are compared as squares, which needs no square root: a radius of 3 gives 9, so an
    // enemy offset by (2, 2, 0) is hit at 8 and one offset by (3, 1, 0) is missed at 10.
    const float reach = def->clearRadius * def->clearRadius;
    // Killed, not just put away: each reports its death, so the turn still ends when its last enemy dies.
    std::vector<Ref<BaseEnemy>> near;
    // Targets are gathered here and killed in a second loop, so Death doesn't run while
    // pool->enemies is being walked. Hidden enemies and those already dead are passed over.
    for (const Ref<BaseEnemy>& enemy : pool->enemies)
        if (enemy && enemy->gameObject().activeInHierarchy() && !enemy->isDeath &&
            (enemy->transform().position() - at).SqrLength() <= reach)
            near.push_back(enemy);
    for (const Ref<BaseEnemy>& enemy : near)
        if (enemy) enemy->Death();
    // Their shots in flight go too.
    ObjectPooling* pools = ObjectPooling::Instance();
    if (pools && pools->enemyBulletFxPooling) pools->enemyBulletFxPooling->ReturnAllToPool();
}

void Revival::Lose() {
    world().tweens().Kill(FillTimeId());
    // Normal speed has to return before the results open: the win popup's tweens are not set
    // unscaled and would stand still at time scale 0.
    world().time().SetTimeScale(1);
    UiManager* ui = UiManager::Instance();
    if (ui && ui->winPopup) ui->winPopup->Show(false);
    if (ui) ui->DisableBarrier();
    gameObject().SetActive(false);
}

}  // namespace rg
