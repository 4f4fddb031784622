/*
 * Runs one card from display to purchase, with a single button that either pays coins or plays a
 * rewarded video. Both SetUp overloads fill in the picture and name and then call UpdatePrice,
 * which binds the button according to the current coin balance. Either way of paying ends in
 * BuySuccess, which grants the item, logs it, hides the card and reports to the panel. The panel
 * then calls UpdatePrice on its cards again, as a coin purchase may have put the others out of
 * reach.
 */
#include "abilities/AbilityGift.h"

#include "abilities/AbilitesSystem.h"
#include "abilities/AbilityGiftEndCheckpoint.h"
#include "audio/ButtonSound.h"
#include "core/GameManager.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/world/World.h"
#include "services/FirebaseAnalyticEvent.h"
#include "services/ISAdsManager.h"

namespace rg {

namespace {
void Tap() {
    ButtonSound();
}
}  // namespace

void AbilityGift::OnEnable() {
    // The card pops in; it can be tapped once it has.
    if (watchAdsOrBuyButton) watchAdsOrBuyButton->SetInteractable(false);
    Animator* animator = gameObject().GetComponent<Animator>();
    if (animator) animator->SetEnabled(false);
    // The callback runs half a second later, so it holds a Ref and tests it again instead of
    // keeping the raw pointer.
    Ref<Animator> anim = animator;
    transform().SetLocalScale({0.2f, 0.2f, 1});
    world().tweens().Scale(transform(), Vec3{1, 1, 1}, 0.5f).SetEase(Ease::OutBack).OnComplete([this, anim] {
        if (anim) anim->SetEnabled(true);
        if (watchAdsOrBuyButton) watchAdsOrBuyButton->SetInteractable(true);
    });
}

void AbilityGift::SetUp(const Ability& offered) {
    // Zero means that no position has been recorded yet: the first call stores the local x, and
    // later calls kill the transform's tweens and return the card to that x. The kill comes before
    // SetActive, so it cannot cancel a pop-in started by that activation.
    if (posXOrigin != 0) {
        world().tweens().Kill(TweenId(static_cast<const void*>(&transform())));
        Vec3 p = transform().localPosition();
        transform().SetLocalPosition({posXOrigin, p.y, 0});
    } else {
        posXOrigin = transform().localPosition().x;
    }
    ability = offered;
    gameObject().SetActive(true);
    if (icon) {
        icon->SetSprite(ability.sprite);
        icon->SetNativeSize();
    }
    if (nameText) nameText->SetText(ability.name);
    UpdatePrice();
}

// Leaves isAbilty alone, so the card must already have it false; otherwise BuySuccess would grant
// the stored ability instead of this gun.
void AbilityGift::SetUp(const std::string& sprite, int gun, const std::string& name) {
    gunId = gun;
    if (icon) {
        icon->SetSprite(sprite);
        icon->SetNativeSize();
    }
    if (nameText) nameText->SetText(name);
    UpdatePrice();
    gameObject().SetActive(true);
}

void AbilityGift::UpdatePrice() {
    if (!watchAdsOrBuyButton) return;
    Button& button = *watchAdsOrBuyButton;
    // Clearing first keeps one listener on the button however often the price is refreshed, so one
    // tap pays once.
    button.onClick.RemoveAllListeners();
    GameManager* gm = GameManager::Instance();
    // Coins are taken before BuySuccess, because that call leads to the panel refreshing the other
    // cards against the balance.
    auto pay = [this] {
        Tap();
        if (GameManager* g = GameManager::Instance()) g->InCreaseCoin(-price);
        BuySuccess();
    };
    // Ability cards pass the balance check even at price 0, while a gun at price 0 skips it and
    // shows a label instead of a number. With price 30, a balance of 29 offers the video and 30
    // offers the coin purchase.
    if (price != 0 || isAbilty) {
        if (gm && gm->currentCoin < price) {
            if (priceText) priceText->gameObject().SetActive(false);
            if (adsObj) adsObj->SetActive(true);
            button.onClick.AddListener([this] {
                Tap();
                ShowVideoAds();
            });
            return;
        }
        if (priceText) {
            priceText->gameObject().SetActive(true);
            priceText->SetText(std::to_string(price) + "<sprite=0>");
        }
    } else if (priceText) {
        priceText->gameObject().SetActive(true);
        priceText->SetText("使用");
    }
    if (adsObj) adsObj->SetActive(false);
    button.onClick.AddListener(pay);
}

void AbilityGift::ShowVideoAds() {
    if (ISAdsManager* ads = ISAdsManager::Instance())
        ads->CheckAndShowVideoReward([this] { WatchAdSuccess(); });
}

void AbilityGift::WatchAdSuccess() {
    BuySuccess();
}

void AbilityGift::BuySuccess() {
    FirebaseAnalyticEvent* analytics = FirebaseAnalyticEvent::Instance();
    if (isAbilty) {
        if (AbilitesSystem* abilities = AbilitesSystem::Instance())
            abilities->ChooseAbilityTemp(ability.abilityType);
        // The suffix is the enum's number, so Heal is logged with "_11".
        if (analytics)
            analytics->PushEvent(FireBaseEventID::LEVEL_CP_ABILITY_,
                                 "_" + std::to_string(static_cast<int>(ability.abilityType)));
    } else {
        if (GameManager* gm = GameManager::Instance()) gm->ChangeGun(gunId);
        if (analytics) analytics->PushEvent(FireBaseEventID::LEVEL_CP_GUN_, "_" + std::to_string(gunId));
    }
    // The card hides itself before reporting, because the panel returns early on the last purchase
    // without hiding it.
    gameObject().SetActive(false);
    if (panel) panel->UpdateBuySuccess(this);
}

}  // namespace rg
