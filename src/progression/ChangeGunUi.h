#pragma once
#include <string>

#include "platform/world/Component.h"
#include "platform/world/Ref.h"

namespace rg {

class Button;
class Image;
class SkeletonGraphic;
class Text;
class UiEffect;

// An in-level gun change button: it offers one unlocked gun; a tap installs it, refills this button and
// cools every shown button down for `cooldownTime` seconds of game time.
class ChangeGunUi : public Component {
public:
    Ref<Button> changeButton;
    Ref<Text> nameText;
    Ref<SkeletonGraphic> skeleton;
    Ref<Image> cooldownImg;  // the veil, filled 1 to 0
    Ref<Text> cooldownText;  // seconds left
    Ref<UiEffect> uIEffect;  // the grey-out
    int gunId = 0;
    int cooldownTime = 0;

    void SetupStartData(int gunId, const std::string& dataAsset, const std::string& gunName);
    // Offers another gun, its cooldown left as it runs.
    void Offer(int gunId, const std::string& dataAsset, const std::string& gunName);
    void StartCooldown();
    // Tappable: shown and not cooling down.
    bool isReady() const;
    bool isCoolingDown() const { return coolingDown_; }

    void Start() override;

private:
    void OnTap();
    void SetTappable(bool tappable);
    int counter_ = 0;
    bool coolingDown_ = false;
};

}  // namespace rg
