#pragma once
#include <array>
#include <functional>

#include "platform/world/GameObject.h"
#include "platform/world/Ref.h"

namespace rg {

class AbilityGift;
class Button;
class CanvasGroup;

// The end-of-checkpoint gift panel: a boost ability, a health ability and possibly a gun, for coins or a
// video. Leaving (or taking every card) runs the station's repair first when something was taken.
class AbilityGiftEndCheckpoint : public Component {
public:
    std::array<Ref<AbilityGift>, 3> abilityGifts;  // boost, health, gun
    Ref<Button> nextCheckpointButton;
    Ref<CanvasGroup> canvasGroup;
    int buyCount = 0;
    int giftCount = 0;
    float delayShowNextCheckpoint = 1.5f;

    void Show(std::function<void()> nextCheckpointAction);
    // The next-checkpoint button.
    void OnNextCheckpointButton();
    void UpdateBuySuccess(AbilityGift* gift);
    void NextCheckpoint();
    bool isOpen() const { return gameObject().activeSelf(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    void SetAlpha(float alpha);
    void StartUpgrade();
    std::function<void()> nextCheckpointAction_;
};

}  // namespace rg
