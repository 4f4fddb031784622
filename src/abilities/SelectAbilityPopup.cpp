/*
 * Opens, labels and closes the ability offer, while AbilitesSystem sets up the reels. The Show
 * overloads share Open, and ShowStartAbility is a separate path with its own texts and a delayed
 * claim-all button. ReelsStopped later brings up the tap hint for level-up offers. The state in
 * isShowed follows opening and closing, so a late report from the reels has no effect on a closed
 * offer.
 */
#include "abilities/SelectAbilityPopup.h"

#include <string>

#include "abilities/AbilitesSystem.h"
#include "core/GameManager.h"
#include "level/LevelManager.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/world/World.h"
#include "services/FirebaseAnalyticEvent.h"
#include "services/ISAdsManager.h"

namespace rg {

namespace {
// This id names the pending claim-all sequence, so that any new opening can cancel one left from
// an earlier offer.
constexpr const char* kShowClaimButton = "ShowClaimButton";
void SetShown(const Ref<Button>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}
}  // namespace

void SelectAbilityPopup::Start() {
    if (!claimAllButton) return;
    claimAllButton->onClick.RemoveAllListeners();
    // The ads manager is looked up at the tap rather than here, so it need not exist yet when
    // Start runs. Without one the tap does nothing.
    claimAllButton->onClick.AddListener([this] {
        if (ISAdsManager* ads = ISAdsManager::Instance())
            ads->CheckAndShowVideoReward([this] { ClaimAllSuccess(); });
    });
}

void SelectAbilityPopup::OnDisable() {
    if (ISAdsManager* ads = ISAdsManager::Instance()) ads->VisibleBanner();
}

void SelectAbilityPopup::Show(bool startSelect, int remaining) {
    Open(startSelect, remaining);
    // This overload asks for the banner for starting offers alone; the one with a delay does not
    // ask for it.
    if (startSelect)
        if (ISAdsManager* ads = ISAdsManager::Instance()) ads->ShowBanner();
}

void SelectAbilityPopup::Show(bool startSelect, int remaining, float delayScrollTime) {
    // The delay is kept in the field, so a later Show without a delay argument uses this value
    // again.
    delayScroll = delayScrollTime;
    Open(startSelect, remaining);
}

void SelectAbilityPopup::Open(bool startSelect, int remaining) {
    // The kill has to come with the hiding: a callback still pending from ShowStartAbility would
    // otherwise bring the claim-all button up over this offer.
    world().tweens().Kill(TweenId(kShowClaimButton));
    SetShown(claimAllButton, false);
    gameObject().SetActive(true);
    isStartSelect = startSelect;
    levelTrainIncreased = remaining;
    if (title) {
        GameManager* gm = GameManager::Instance();
        title->SetText(startSelect
                           ? std::string("选择一个起始技能!")
                           : "您在这场战斗中达到了" + std::to_string(gm ? gm->currentTrainLevel : 1) + "级!");
    }
    // The hint to tap a card waits for the reels to stop (ReelsStopped): nothing can be tapped before.
    if (selectAbilityTextObj) selectAbilityTextObj->SetActive(false);
    if (abilityRemainingText) {
        // A starting offer never shows the count, and a level-up offer with 0 remaining hides it,
        // which also clears text left from an earlier opening.
        const bool shown = !startSelect && remaining > 0;
        abilityRemainingText->gameObject().SetActive(shown);
        if (shown) {
            abilityRemainingText->SetText("剩余能力: " + std::to_string(remaining));
            world().tweens().PunchScale(abilityRemainingText->transform(), {0.2f, 0.2f, 0.2f}, 0.2f, 10, 1);
        }
    }
    if (AbilitesSystem* abilities = AbilitesSystem::Instance())
        abilities->SetupDataScrollers(startSelect, delayScroll);
    isShowed = true;
    ++shownCount;
}

// Does not go through Open, so levelTrainIncreased and delayScroll keep their earlier values.
void SelectAbilityPopup::ShowStartAbility() {
    world().tweens().Kill(TweenId(kShowClaimButton));
    SetShown(claimAllButton, false);
    gameObject().SetActive(true);
    if (ISAdsManager* ads = ISAdsManager::Instance()) ads->ShowBanner();
    isStartSelect = true;
    if (title) title->SetText("选择起始力量!");
    if (selectAbilityTextObj) selectAbilityTextObj->SetActive(false);
    if (AbilitesSystem* abilities = AbilitesSystem::Instance()) abilities->SetupStartDataScrollers();
    if (abilityRemainingText) {
        abilityRemainingText->gameObject().SetActive(true);
        abilityRemainingText->SetText("Choose 2 items");
    }
    // The button appears after delayShowClaimAllButton seconds. The id lets the next opening
    // cancel the wait, and the link ties it to this component's life, as the callback uses this.
    world()
        .tweens()
        .NewSequence()
        .AppendInterval(delayShowClaimAllButton)
        .AppendCallback([this] { SetShown(claimAllButton, true); })
        .SetId(TweenId(kShowClaimButton))
        .SetLink(life());
    isShowed = true;
    ++shownCount;
}

void SelectAbilityPopup::ReelsStopped() {
    if (selectAbilityTextObj && isShowed && !isStartSelect) selectAbilityTextObj->SetActive(true);
}

// Resumes the game as well as hiding the popup; CloseOnly is for callers that must leave the
// game's running state as it is.
void SelectAbilityPopup::Close() {
    if (GameManager* gm = GameManager::Instance()) gm->ContinueAll();
    gameObject().SetActive(false);
    isShowed = false;
}

void SelectAbilityPopup::CloseOnly() {
    gameObject().SetActive(false);
    isShowed = false;
}

// Runs as the reward callback of the video. The button is hidden first so that the same offer
// cannot be claimed again, and closing the popup is not done here.
void SelectAbilityPopup::ClaimAllSuccess() {
    SetShown(claimAllButton, false);
    LevelManager* level = LevelManager::Instance();
    // Without a level the event is still sent, with a bare "_" as its suffix.
    if (FirebaseAnalyticEvent* analytics = FirebaseAnalyticEvent::Instance())
        analytics->PushEvent(FireBaseEventID::LV_CLAIM_ALL_,
                             "_" + (level ? level->CurrentCPWaveTurn() : std::string()));
    if (AbilitesSystem* abilities = AbilitesSystem::Instance()) abilities->ClaimAllAbility();
}

}  // namespace rg
