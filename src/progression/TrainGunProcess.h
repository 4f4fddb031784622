#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/routine/Routine.h"
#include "platform/world/Component.h"
#include "platform/world/Ref.h"
#include "progression/RewardProcessData.h"

namespace rg {

class Button;
class GameObject;
class Image;
class ParticleEffect;
class SkeletonGraphic;
class Text;

// The unlock-progress popup shown after a won level: the bar fills from the previous level's share to
// this one's; a full bar presents the gun or train, to be claimed (free or through a video) or, for a
// video reward, passed over. Every way out opens the results as a win.
class TrainGunProcess : public Component {
public:
    // Fixed beats of the presentation.
    static constexpr float kGunFireShowcase = 1;  // a gun fires this long before it idles
    static constexpr float kCloseAfterClaim = 1.5f;
    static constexpr float kGiftPunch = 0.2f;
    static constexpr float kGiftPunchTime = 0.2f;

    Ref<Image> processFill;
    Ref<Text> currentProcessText;
    float speedBase = 1;  // fill units per second
    Ref<SkeletonGraphic> graphic;
    Ref<Text> rewardName;  // the gun's or train's name under its figure
    Ref<Button> continueNormalButton;
    Ref<Button> claimButton;  // its first child is the video badge
    Ref<Button> continueClaimButton;
    float delayShowContinueButton = 1;
    float delayShowContinueClaimButton = 1;
    Ref<ParticleEffect> lightingFx;
    Ref<ParticleEffect> rewardBoxFx;
    Ref<ParticleEffect> loadingfx;  // the spark on the bar's edge
    Ref<GameObject> gift;
    float trainScale = 1;
    float gunScale = 1;
    Ref<GameObject> startPoint;  // the bar's ends
    Ref<GameObject> endPoint;
    AudioClip loadingRewardClip;
    AudioClip enoughRewardClip;
    AudioClip claimSuccessClip;
    RewardProcess rewardProcess;
    float delayShowLightingFx = 1;

    void ShowProcess(const RewardProcess& reward, int levelJustPassed);
    void ClaimSuccess();
    // The continue buttons: the results as a win, nothing claimed.
    void Continue();
    bool isOpen() const;
    // The reward is presented and waits for the claim (or, for a video reward, a pass).
    bool rewardShown() const { return rewardShown_; }

    void Start() override;
    void OnDisable() override;

private:
    Routine ShowReward();
    void ShowFill(float fill);
    void HideButtons();
    void SetGraphicAnimation(const char* name, bool loop);
    void ShowButton(Button* button);
    void CloseToResults();

    bool rewardShown_ = false;
    bool claimed_ = false;  // the claim has begun: the buttons are gone until the popup closes
};

}  // namespace rg
