#pragma once
#include <functional>
#include <string>

#include "platform/world/Ref.h"
#include "ui/UIBase.h"

namespace rg {

class Button;
class Text;

// The one confirm dialog: a title, a text and one or two buttons, each running its action and closing.
class Popup : public UIBase {
public:
    using Action = std::function<void()>;
    static constexpr const char* kDefaultTitle = "布告";

    Ref<Text> titleText;
    Ref<Text> contentText;
    Ref<Button> confirmButton;
    Ref<Button> cancelButton;
    Ref<Text> yesText;  // the confirm button's label
    Ref<Text> noText;   // the cancel button's label
    // Scene setting: with two buttons each stands this far from the middle; a single one is centred.
    float pairedButtonOffsetX = 0;

    void ShowConfirmToClose(const std::string& title, const std::string& contentStr, const std::string& yes,
                            Action yesAction = nullptr);
    void ShowConfirmWithAction(const std::string& title, const std::string& contentStr,
                               const std::string& yes, const std::string& no, Action yesAction,
                               Action noAction);
    // Hides at once: the dialog has no closing animation.
    void Close() override;

private:
    void SetTexts(const std::string& title, const std::string& contentStr, const std::string& yes);
    void Bind(Button& button, Action action);
    void PlaceButtons(bool both);
};

}  // namespace rg
