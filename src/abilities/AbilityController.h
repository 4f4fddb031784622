#pragma once
#include <vector>

#include "abilities/AbilityData.h"
#include "platform/ui/ScrollReelDataSource.h"
#include "platform/world/Component.h"
#include "platform/world/Ref.h"
#include "platform/world/Template.h"

namespace rg {

class AudioSource;
class Button;
class Image;
class ScrollReel;
class Text;

// How one reel spins (authored): every cell's height, the offset added to the spin's target, the spin
// speed in scroll units per second and how many times the spin runs over its distance.
struct AbilityReelDef {
    float height = 260;
    float offsetPosition = 0;
    float speedSpin = 4000;
    int loopCount = 2;
};

// One slot reel of the ability offer; it is the data source of its scroll reel.
class AbilityController : public Component, public ScrollReelDataSource {
public:
    const AbilityReelDef* def = nullptr;
    const AbilityBorderData* abilityBorder = nullptr;
    std::vector<Ability> _data;
    Ref<ScrollReel> scroller;
    const Template* cellTemplate = nullptr;
    Ref<Text> nameText;
    Ref<Image> borderImg;
    Ref<Button> selectAbilityRepresentButton;
    Ref<GameObject> claimAllButton;  // shown when the last reel stops
    Ability currentAbility;
    bool isLast = false;

    void Start() override;

    void InitDelegate();
    void Reload(const std::vector<Ability>& list);
    void JumpToSpecifiedIndex(bool isMid, bool last, AudioSource* rollAbilitySound);
    void ScrollerSnapped(ScrollReel& reel, int cellIndex, int dataIndex, ScrollCellView* cellView);
    void SnapImmediate(const Ability& ability);
    void ResetScrollPosition();
    void ResetButton();
    bool buttonInteractable() const;

    int GetNumberOfCells(ScrollReel& reel) override;
    float GetCellViewSize(ScrollReel& reel, int dataIndex) override;
    ScrollCellView* GetCellView(ScrollReel& reel, int dataIndex, int cellIndex) override;

private:
    void ShowAbility(const Ability& ability);
    void TakeOnTap(bool startMode);
    bool delegated_ = false;
};

}  // namespace rg
