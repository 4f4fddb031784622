#pragma once
#include "platform/world/Component.h"
#include "platform/world/Ref.h"

namespace rg {

class Button;
class UpgradeCardUi;

// The home screen: the start button, the settings button, the two shops (coming soon) and the upgrade
// cards of the train and the gun.
class Home : public Component {
public:
    Ref<Button> startLevelButton;
    Ref<Button> settingButton;
    Ref<Button> gunShopButton;
    Ref<Button> skinShopButton;
    Ref<UpgradeCardUi> trainUpgradeCard;
    Ref<UpgradeCardUi> gunUpgradeCard;

    void Awake() override;

private:
    void ShowComingSoon();
};

}  // namespace rg
