/*
 * Runs one gun offer button through its two states, tappable and cooling down. SetupStartData
 * gives it a gun with the cooldown cleared, while Offer swaps just the gun. A tap reports the
 * switch, hands this button to GameManager and starts the cooldown. The cooldown's tweens carry
 * this object's TweenId, so a restart or a fresh setup can kill them together before it resets
 * coolingDown_ and the views.
 */
#include "progression/ChangeGunUi.h"

#include "audio/ButtonSound.h"
#include "core/GameManager.h"
#include "level/LevelManager.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEffect.h"
#include "platform/world/GameObject.h"
#include "platform/world/World.h"
#include "services/FirebaseAnalyticEvent.h"

namespace rg {

void ChangeGunUi::Start() {
    if (!changeButton) return;
    // Old listeners are cleared first, so a repeated Start still leaves one OnTap per tap.
    changeButton->onClick.RemoveAllListeners();
    changeButton->onClick.AddListener([this] { OnTap(); });
}

void ChangeGunUi::OnTap() {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // Pushed before ChangeGun so that currentGunIndex is read ahead of the switch. The suffix
    // holds the wave turn, the held gun and the offered gun, so going from gun 2 to gun 5 ends it
    // in _2_5.
    if (FirebaseAnalyticEvent* analytics = FirebaseAnalyticEvent::Instance()) {
        LevelManager* level = LevelManager::Instance();
        analytics->PushEvent(FireBaseEventID::LV_CGUN_, "_" + (level ? level->CurrentCPWaveTurn() : "") +
                                                            "_" + std::to_string(gm->currentGunIndex) + "_" +
                                                            std::to_string(gunId));
    }
    ButtonSound();
    gm->ChangeGun(*this);
    gm->StartCooldown();
}

void ChangeGunUi::SetTappable(bool tappable) {
    if (uIEffect) uIEffect->effect = tappable ? UiEffect::Effect::None : UiEffect::Effect::Grayscale;
    if (changeButton) changeButton->SetInteractable(tappable);
}

bool ChangeGunUi::isReady() const {
    // The button's own interactable flag is tested besides coolingDown_, so a button switched off
    // elsewhere is not ready either, nor is an offer without a button.
    return gameObject().activeInHierarchy() && !coolingDown_ && changeButton && changeButton->interactable();
}

void ChangeGunUi::SetupStartData(int id, const std::string& dataAsset, const std::string& gunName) {
    // A new offer starts clean, whatever cooldown the last level left running.
    world().tweens().Kill(TweenId(this));
    coolingDown_ = false;
    Offer(id, dataAsset, gunName);
    if (cooldownImg) cooldownImg->gameObject().SetActive(false);
    if (cooldownText) cooldownText->gameObject().SetActive(false);
    SetTappable(true);
}

void ChangeGunUi::Offer(int id, const std::string& dataAsset, const std::string& gunName) {
    if (skeleton) {
        skeleton->SetSkeletonData(dataAsset);
        skeleton->Initialize(true);
    }
    gunId = id;
    if (nameText) nameText->SetText(gunName);
}

void ChangeGunUi::StartCooldown() {
    // A running countdown is dropped first, so that two of them don't write to the same text and
    // veil.
    world().tweens().Kill(TweenId(this));
    coolingDown_ = true;
    SetTappable(false);
    const float seconds = static_cast<float>(cooldownTime);
    if (cooldownImg) {
        cooldownImg->SetFillAmount(1);
        cooldownImg->gameObject().SetActive(true);
    }
    // The tween reads its start value from counter_, so this must be set before the tween is made.
    // With cooldownTime 10 the text starts at 10 and the veil at 1; at half time they stand at 5
    // and 0.5.
    counter_ = cooldownTime;
    if (cooldownText) {
        cooldownText->SetText(std::to_string(cooldownTime));
        cooldownText->gameObject().SetActive(true);
    }
    TweenEngine& tweens = world().tweens();
    tweens
        .To([this] { return counter_; },
            [this](int value) {
                counter_ = value;
                if (cooldownText) cooldownText->SetText(std::to_string(value));
            },
            0, seconds)
        .SetEase(Ease::Linear)
        .SetId(TweenId(this))
        .SetLink(life());
    Image* veil = cooldownImg.get();
    auto done = [this] {
        coolingDown_ = false;
        if (cooldownImg) cooldownImg->gameObject().SetActive(false);
        if (cooldownText) cooldownText->gameObject().SetActive(false);
        SetTappable(true);
    };
    // The end of the cooldown hangs on the veil's tween. Without a veil, a delayed call of the
    // same length runs done, so the button still comes back.
    if (!veil) {
        tweens.DelayedCall(seconds, done).SetId(TweenId(this)).SetLink(life());
        return;
    }
    tweens
        .To([veil] { return veil->fillAmount(); }, [veil](float v) { veil->SetFillAmount(v); }, 0.0f, seconds)
        .SetEase(Ease::Linear)
        .SetId(TweenId(this))
        .SetLink(life())
        .OnComplete(done);
}

}  // namespace rg
