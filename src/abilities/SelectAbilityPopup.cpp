#include "abilities/SelectAbilityPopup.h"

#include "abilities/AbilitesSystem.h"
#include "core/GameManager.h"
#include "platform/world/GameObject.h"

namespace rg {

void SelectAbilityPopup::Show(bool startSelect, int remaining) {
    Show(startSelect, remaining, 0);
}

void SelectAbilityPopup::Show(bool startSelect, int remaining, float) {
    isStartSelect = startSelect;
    levelTrainIncreased = remaining;
    gameObject().SetActive(true);
    if (AbilitesSystem* abilities = AbilitesSystem::Instance()) abilities->SetupDataScrollers(startSelect);
    isShowed = true;
    ++shownCount;
}

void SelectAbilityPopup::Close() {
    if (GameManager* gm = GameManager::Instance()) gm->ContinueAll();
    gameObject().SetActive(false);
    isShowed = false;
}

void SelectAbilityPopup::CloseOnly() {
    gameObject().SetActive(false);
    isShowed = false;
}

}  // namespace rg
