#include "ui/Pause.h"

#include "abilities/AbilityListUI.h"

#include "platform/log/Log.h"
#include "platform/world/GameObject.h"
#include "ui/CountdownPause.h"
#include "ui/UiManager.h"

namespace rg {

void Pause::Show() {
    gameObject().SetActive(true);
    if (abilityList) abilityList->Show();
    Log::Message("Pause");
}

// Play resumes through the countdown, which lets time run again when it ends.
void Pause::Continue() {
    gameObject().SetActive(false);
    UiManager* ui = UiManager::Instance();
    if (ui && ui->countdownPause) ui->countdownPause->Show();
}

}  // namespace rg
