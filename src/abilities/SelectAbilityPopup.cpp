#include "abilities/SelectAbilityPopup.h"

#include <string>

#include "abilities/AbilitesSystem.h"
#include "core/GameManager.h"
#include "platform/ui/Text.h"
#include "platform/world/GameObject.h"

namespace rg {

void SelectAbilityPopup::Show(bool startSelect, int remaining) {
    Show(startSelect, remaining, 0);
}

void SelectAbilityPopup::Show(bool startSelect, int remaining, float) {
    isStartSelect = startSelect;
    levelTrainIncreased = remaining;
    gameObject().SetActive(true);
    if (titleText) {
        GameManager* gm = GameManager::Instance();
        titleText->SetText(startSelect ? std::string("选择一个起始技能!")
                                       : "您在这场战斗中达到了" +
                                             std::to_string(gm ? gm->currentTrainLevel : 1) + "级!");
    }
    if (abilityRemainingText) {
        bool showRemaining = !startSelect && remaining > 0;
        abilityRemainingText->gameObject().SetActive(showRemaining);
        if (showRemaining) abilityRemainingText->SetText("剩余能力: " + std::to_string(remaining));
    }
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
