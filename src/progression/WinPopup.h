#pragma once
#include <string>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/routine/Routine.h"
#include "platform/world/Component.h"
#include "platform/world/Ref.h"

namespace rg {

class Button;
class ParticleEffect;
class SkeletonGraphic;
class Text;

// The results popup's authored values (data/results.json).
struct WinPopupDef {
    std::vector<int> coinRates;      // the rate bar's multipliers, left to right, read in equal shares
    float delayNothankButton = 0;    // after the count-up, before "no thanks" shows
    float triangleMoveDur = 0;       // one sweep of the marker from one end of the bar to the other
    float countUpDuration = 0;       // the coins counting up on a win
    float freeRewardCloseDelay = 0;  // the free multiplied reward closes the popup this long after the tap
    Vec2 handOffset;                 // the hint hand from the more-reward button, canvas units
};

// The results popup: the coins (and the egg) collected in the level are credited as soon as it opens,
// whatever the outcome. A win counts the coins up and then offers a multiplied amount for a rewarded
// video, the multiplier picked by a marker that sweeps over a bar of rates; a loss shows the amount and a
// continue button. Closing it loads the next level.
class WinPopup : public Component {
public:
    const WinPopupDef* def = nullptr;

    // Views (set by the scene).
    Ref<Text> titleText;
    Ref<Text> lostCoinText;
    Ref<Text> lostEggText;
    Ref<GameObject> startPoint;
    Ref<GameObject> endPoint;
    Ref<GameObject> triangle;
    Ref<Text> lostCoinWithRateText;
    Ref<Button> moreRewardButton;  // its first child is the video badge; its parent the more-reward group
    Ref<Button> noThankButton;
    Ref<Button> replayButton;
    Ref<GameObject> botObj;
    Ref<SkeletonGraphic> blueGun;
    Ref<SkeletonGraphic> yellowGun;
    Ref<GameObject> mainWin;
    Ref<GameObject> mainLose;
    Ref<GameObject> halo;
    Ref<ParticleEffect> winFx;
    Ref<GameObject> handGraphic;

    int lostCoin = 0;
    int currentRate = 0;
    bool isFreeMoreReward = false;
    bool isWin = false;

    int shown = 0;         // times opened
    int creditedCoin = 0;  // credited by the current showing: the base amount and any multiplied extra

    void Start() override;

    void Show(bool isWin);
    void SettingWin(int coin);
    void SettingLose(int coin);
    // The rate under the marker and the multiplied amount it gives.
    void UpdateLostCoinText();
    void Close();

    // The buttons' actions (each plays the button sound first).
    void OnMoreRewardButton();
    void OnNoThankButton();
    void OnReplayButton();

    const std::vector<int>& coinRates() const;
    // The index into the rates for the marker at `percent` of the bar (0 the left end, 100 the right).
    static int RateIndex(float percent, int rateCount);

private:
    void StartSweep();
    void CreditExtra();
    Routine ShowHandHint();
    GameObject* VideoBadge() const;
    GameObject* MoreRewardGroup() const;
};

}  // namespace rg
