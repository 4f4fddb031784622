#pragma once
#include "platform/world/Component.h"
#include "platform/world/Ref.h"

namespace rg {

class Button;
class Image;
class Text;

// The revival offer's authored values (data/results.json).
struct RevivalDef {
    int delayLoseTime = 0;  // seconds of the countdown
    float leadIn = 0;       // before the countdown starts
    float clearRadius = 0;  // the revival's blast destroys the regular enemies this close to the train
};

// The revival offer, opened the first time the train is destroyed in a level while the game stands
// still: a ring and a number count down on real time; a rewarded video revives the train with full
// health, declining or letting the time run out shows the loss.
class Revival : public Component {
public:
    const RevivalDef* def = nullptr;

    // Views (set by the scene).
    Ref<Image> circleFill;
    Ref<Text> timeFillText;
    Ref<Button> watchAdsButton;
    Ref<Button> closeButton;

    int shown = 0;       // times opened
    int countShown = 0;  // the number on screen

    void Start() override;
    void Show();
    void OnWatchAdsButton();
    void OnCloseButton();
    // A successful video.
    void Continue();
    // Declined or timed out.
    void Lose();

private:
    void StartCountdown();
    void SetNumber(int value);
    // The enemies that brought the train down are standing on it: the revival blasts them away.
    void ClearAroundTrain();

    int counter_ = 0;    // the countdown's value
    int lastCount_ = 0;  // the value last heard, so each change ticks once
};

}  // namespace rg
