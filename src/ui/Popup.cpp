/*
 * Fills one reusable dialog for each question and shows it. Both show methods write the texts,
 * bind the buttons they need, place them and call Active last, so the dialog is complete before it
 * opens. Since the same views serve every question, each call must undo what the previous one
 * left: old listeners, a visible second button, a shifted confirm button.
 */
#include "ui/Popup.h"

#include "audio/ButtonSound.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/world/GameObject.h"

namespace rg {

void Popup::SetTexts(const std::string& title, const std::string& contentStr, const std::string& yes) {
    if (titleText) titleText->SetText(title.empty() ? kDefaultTitle : title);
    if (contentText) contentText->SetText(contentStr);
    if (yesText) yesText->SetText(yes);
}

// The button's one listener: the tap sound, the action, then the dialog closes.
void Popup::Bind(Button& button, Action action) {
    // The button is reused, so without this an earlier question's action would run along with the
    // new one.
    button.onClick.RemoveAllListeners();
    button.onClick.AddListener([this, action = std::move(action)] {
        ButtonSound();
        // The action may be empty, as it is by default in ShowConfirmToClose, and calling an empty
        // std::function throws. The dialog is still open while the action runs.
        if (action) action();
        Close();
    });
}

void Popup::ShowConfirmToClose(const std::string& title, const std::string& contentStr,
                               const std::string& yes, Action yesAction) {
    SetTexts(title, contentStr, yes);
    if (confirmButton) {
        confirmButton->gameObject().SetActive(true);
        Bind(*confirmButton, std::move(yesAction));
    }
    // An earlier two-button question may have left this button showing.
    if (cancelButton) cancelButton->gameObject().SetActive(false);
    PlaceButtons(false);
    Active();
}

void Popup::ShowConfirmWithAction(const std::string& title, const std::string& contentStr,
                                  const std::string& yes, const std::string& no, Action yesAction,
                                  Action noAction) {
    SetTexts(title, contentStr, yes);
    if (noText) noText->SetText(no);
    if (confirmButton) {
        confirmButton->gameObject().SetActive(true);
        Bind(*confirmButton, std::move(yesAction));
    }
    if (cancelButton) {
        cancelButton->gameObject().SetActive(true);
        Bind(*cancelButton, std::move(noAction));
    }
    PlaceButtons(true);
    Active();
}

void Popup::PlaceButtons(bool both) {
    auto place = [](Button* button, float x) {
        if (!button) return;
        RectTransform* r = button->gameObject().GetComponent<RectTransform>();
        if (r) r->SetAnchoredPosition({x, r->anchoredPosition().y});
    };
    // With an offset of 120 a pair stands at -120 and 120, while a single confirm button goes back
    // to 0. Each keeps its own y.
    place(confirmButton.get(), both ? -pairedButtonOffsetX : 0);
    place(cancelButton.get(), pairedButtonOffsetX);
}

void Popup::Close() {
    gameObject().SetActive(false);
}

}  // namespace rg
