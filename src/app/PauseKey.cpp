/*
 * Turns the pause key into a click on a button already on screen: the pause popup's continue
 * button, or the HUD's pause button when a raycast at its middle finds it.
 */
#include "app/PauseKey.h"

#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiSystem.h"
#include "ui/InGamePopup.h"
#include "ui/Pause.h"
#include "ui/UiManager.h"

namespace rg {

namespace {

// A tap at the button's middle would reach it: it takes taps and nothing lies over it.
bool Reachable(Button& button) {
    if (!button.IsInteractable()) return false;
    const RectTransform* rect = button.gameObject().GetComponent<RectTransform>();
    UiSystem& ui = UiSystem::Of(button.world());
    if (!rect || ui.barrierActive()) return false;
    GameObject* hit = ui.Raycast(rect->screenRect().center());
    return hit && UiInput::TargetFor(hit) == &button;
}

}  // namespace

void PauseKey::Press() {
    UiManager* ui = UiManager::Instance();
    if (!ui) return;
    // An open popup ends the method even without a continue button, so one press cannot also reach
    // the pause button.
    if (ui->pausePopup && ui->pausePopup->isOpen()) {
        if (ui->pausePopup->continueButton) ui->pausePopup->continueButton->Click();
        return;
    }
    Button* pause = ui->inGamePopup ? ui->inGamePopup->pauseButton.get() : nullptr;
    if (pause && Reachable(*pause)) pause->Click();
}

}  // namespace rg
