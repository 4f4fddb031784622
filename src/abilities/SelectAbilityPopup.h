#pragma once
#include "platform/world/Component.h"
#include "platform/world/Ref.h"

namespace rg {

class Button;
class Text;

// The ability offer: three slot reels spin through the catalogue and stop on the offered abilities; a
// tap on a stopped reel takes its ability, a rewarded video takes all three.
class SelectAbilityPopup : public Component {
public:
    Ref<Text> title;
    Ref<Text> abilityRemainingText;
    Ref<GameObject> selectAbilityTextObj;
    Ref<Button> claimAllButton;
    float delayScroll = 0;
    float delayShowClaimAllButton = 1;
    bool isShowed = false;
    bool isStartSelect = false;
    int levelTrainIncreased = 0;
    int shownCount = 0;  // offers opened so far

    void Start() override;
    void OnDisable() override;

    void Show(bool isStartSelect, int levelTrainIncreased);
    void Show(bool isStartSelect, int levelTrainIncreased, float delayScrollTime);
    void ShowStartAbility();
    void Close();
    void CloseOnly();
    void ClaimAllSuccess();
    // The reels have stopped and can be tapped: a level-up offer now asks for a tap.
    void ReelsStopped();

private:
    void Open(bool isStartSelect, int levelTrainIncreased);
};

}  // namespace rg
