/*
 * Carries the panel from Show to the continuation its caller handed over. Show fills the cards,
 * resets the purchase count and reveals the leave button after a delay, and each purchase comes
 * back through UpdateBuySuccess. Leaving with nothing bought goes straight to NextCheckpoint,
 * which closes the panel and runs the stored action. After a purchase, leaving goes through
 * StartUpgrade instead, as does buying the last card; that step does not run the action itself.
 */
#include "abilities/AbilityGiftEndCheckpoint.h"

#include "abilities/AbilitesSystem.h"
#include "abilities/AbilityGift.h"
#include "audio/ButtonSound.h"
#include "core/GameManager.h"
#include "level/LevelManager.h"
#include "level/Station.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/world/World.h"
#include "services/ISAdsManager.h"
#include "ui/InGamePopup.h"
#include "ui/UiManager.h"
#include "ui/UnitUi.h"

namespace rg {

namespace {
// The coin counter is drawn above the panel while it is open: its prices are paid from it.
void LiftCoinCounter(bool isUpper) {
    UiManager* ui = UiManager::Instance();
    if (ui && ui->inGamePopup && ui->inGamePopup->currentCoinUnit)
        ui->inGamePopup->currentCoinUnit->SetUpperOrDown(isUpper);
}
}  // namespace

void AbilityGiftEndCheckpoint::OnEnable() {
    if (!canvasGroup) canvasGroup = gameObject().GetComponent<CanvasGroup>();
    LiftCoinCounter(true);
}

void AbilityGiftEndCheckpoint::OnDisable() {
    LiftCoinCounter(false);
    if (ISAdsManager* ads = ISAdsManager::Instance()) ads->VisibleBanner();
}

void AbilityGiftEndCheckpoint::SetAlpha(float alpha) {
    if (canvasGroup) canvasGroup->SetAlpha(alpha);
}

void AbilityGiftEndCheckpoint::Show(std::function<void()> nextCheckpointAction) {
    if (ISAdsManager* ads = ISAdsManager::Instance()) ads->ShowBanner();
    nextCheckpointAction_ = std::move(nextCheckpointAction);
    buyCount = 0;
    AbilitesSystem* abilities = AbilitesSystem::Instance();
    if (abilities && abilityGifts[0])
        abilityGifts[0]->SetUp(abilities->GetRandomAbilityBy(AbilityGenType::Boosts));
    if (abilities && abilityGifts[1])
        abilityGifts[1]->SetUp(abilities->GetRandomAbilityBy(AbilityGenType::Healths));
    // UpdateBuySuccess compares the purchases with this count. With a gun on offer it becomes 3,
    // so the first two purchases refresh the cards and the third starts the upgrade.
    giftCount = 2;
    const GunInfo* gun = nullptr;
    if (abilities && abilities->IsShowSelectGun())
        if (GameManager* gm = GameManager::Instance()) gun = gm->RandomNewGun();
    if (gun && abilityGifts[2]) {
        abilityGifts[2]->SetUp(gun->iconSelect, gun->Id(), gun->name);
        giftCount = 3;
    } else if (abilityGifts[2]) {
        // Without a gun to offer, the third card is hidden explicitly, as it may still be active
        // from an earlier Show.
        abilityGifts[2]->gameObject().SetActive(false);
    }
    gameObject().SetActive(true);
    // StartUpgrade leaves the panel transparent, so a new Show has to restore the alpha.
    SetAlpha(1);
    if (nextCheckpointButton) nextCheckpointButton->gameObject().SetActive(false);
    world()
        .tweens()
        .DelayedCall(delayShowNextCheckpoint,
                     [this] {
                         if (!nextCheckpointButton) return;
                         nextCheckpointButton->gameObject().SetActive(true);
                         // Show can run many times on the same button; without this each opening
                         // would add another listener.
                         nextCheckpointButton->onClick.RemoveAllListeners();
                         nextCheckpointButton->onClick.AddListener([this] { OnNextCheckpointButton(); });
                     })
        .SetLink(life());
}

void AbilityGiftEndCheckpoint::OnNextCheckpointButton() {
    ButtonSound();
    if (buyCount <= 0) {
        NextCheckpoint();
        return;
    }
    StartUpgrade();
}

void AbilityGiftEndCheckpoint::StartUpgrade() {
    // The panel turns transparent but stays active: deactivating it would make isOpen false and
    // run OnDisable, which lowers the coin counter.
    SetAlpha(0);
    LevelManager* level = LevelManager::Instance();
    if (level && level->station) level->station->ShowStaffsUpgrade();
}

void AbilityGiftEndCheckpoint::UpdateBuySuccess(AbilityGift* gift) {
    buyCount += 1;
    if (buyCount >= giftCount) {
        StartUpgrade();
        return;
    }
    if (gift) gift->gameObject().SetActive(false);
    // Paying may change how the other cards can be bought: with 50 coins and two cards at 30,
    // buying one leaves 20, so the other switches to the video.
    for (auto& card : abilityGifts)
        if (card) card->UpdatePrice();
}

void AbilityGiftEndCheckpoint::NextCheckpoint() {
    gameObject().SetActive(false);
    // The action is moved out and the member cleared before the call, so it runs once, and a new
    // action stored during the call is not wiped afterwards.
    auto action = std::move(nextCheckpointAction_);
    nextCheckpointAction_ = nullptr;
    if (action) action();
    SetAlpha(1);
    if (nextCheckpointButton) nextCheckpointButton->gameObject().SetActive(false);
}

}  // namespace rg
