/*
 * Fills a gun card, pops it in and turns a tap into the player's gun. SetData has to run before
 * the card is offered, since ChangeGun installs whatever gunId it left. The tap then reports the
 * gun, tells AbilitesSystem that a start choice was made and hides the card.
 */
#include "progression/GunSelectUI.h"

#include "abilities/AbilitesSystem.h"
#include "audio/ButtonSound.h"
#include "core/GameManager.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/world/GameObject.h"
#include "platform/world/World.h"
#include "services/FirebaseAnalyticEvent.h"

namespace rg {

void GunSelectUI::Start() {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([this] {
        ButtonSound();
        ChangeGun();
    });
}

void GunSelectUI::SetData(const std::string& sprite, int id, const std::string& name) {
    gunId = id;
    if (icon) {
        icon->SetSprite(sprite);
        icon->SetNativeSize();
    }
    if (nameText) nameText->SetText(name);
    // The animator is off while the tween drives the scale from 0.2 to 1, so the two can't both
    // write to it; the tween's end switches it on again.
    if (animator) animator->SetEnabled(false);
    transform().SetLocalScale({kPopFromScale, kPopFromScale, kPopFromScale});
    world().tweens().Scale(transform(), 1.0f, kPopTime).SetEase(Ease::OutBack).OnComplete([this] {
        if (animator) animator->SetEnabled(true);
    });
}

void GunSelectUI::ChangeGun() {
    if (GameManager* gm = GameManager::Instance()) gm->ChangeGun(gunId);
    if (FirebaseAnalyticEvent* analytics = FirebaseAnalyticEvent::Instance())
        analytics->PushEvent(FireBaseEventID::LEVEL_START_GUN_, "_" + std::to_string(gunId));
    if (AbilitesSystem* abilities = AbilitesSystem::Instance()) abilities->ChangeStartSelectCount();
    gameObject().SetActive(false);
}

}  // namespace rg
