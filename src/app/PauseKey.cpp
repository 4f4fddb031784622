#include "app/PauseKey.h"

#include "platform/ui/Button.h"
#include "ui/InGamePopup.h"
#include "ui/Pause.h"
#include "ui/UiManager.h"

namespace rg {

void PauseKey::Press() {
    UiManager* ui = UiManager::Instance();
    if (!ui) return;
    if (ui->pausePopup && ui->pausePopup->isOpen()) {
        if (ui->pausePopup->continueButton) ui->pausePopup->continueButton->Click();
        return;
    }
    if (ui->inGamePopup && ui->inGamePopup->pauseButton && !ui->barrierShown())
        ui->inGamePopup->pauseButton->Click();
}

}  // namespace rg
