#pragma once
#include <vector>

#include "platform/world/Component.h"
#include "platform/world/FrameAnimator.h"

namespace rg {

// The hit-point bar of the train, enemies, bosses and boosters: a front fill that jumps and a back fill
// that follows, so the lost part stays visible for a moment.
//
// Each update sets the back fill off from where it is towards the new value (out-quad over
// `durrationFillAmount`); a later update takes over from there, so after a burst of hits it settles on
// the latest value. Each update's move still ends in its own time, and the end of one whose value is 0
// (or any end, on a bar that hides itself) hides the bar. The bar steps this itself while it moves.
class HealBar : public Component, public FrameAnimator {
public:
    int maxHp = 0;
    float hpImmediateFill = 1;  // the front fill
    float hpFill = 1;           // the back fill
    int currentHpText = 0;
    float durrationFillAmount = 0.3f;
    bool isAutoDeactive = false;

    void SetUp(int maxHpIn);
    void UpdateHpFill(int targetCurrentHp);
    void UpdateHpFillImmediate(int targetCurrentHp);
    void ChangeMaxHp(int currentHp, int maxHpIn);

    void Animate(float scaledDt) override;
    void OnDestroy() override;

private:
    // A move of the back fill: its target, its length and time so far, and where it set off.
    struct Move {
        float target = 0;
        float duration = 0;
        float elapsed = 0;
        float start = 0, change = 0;
        bool toZero = false;  // its end hides the bar
    };
    // Steps `move` by `dt` and writes the back fill; false once it has ended.
    bool Step(Move& move, float dt);
    void End(const Move& move);
    // `older` gives way to a newer move of `duration`: it is kept while its end still matters.
    void GiveWay(const Move& older, float duration);
    void Stop();

    std::vector<Move> waiting_;  // updates since the last step, in order; they set off at the next one
    Move current_{};             // the newest move under way: the back fill follows it
    bool moving_ = false;
    // Older moves still under way whose end hides the bar, or that may outlast the newer ones; they write
    // the fill first, the newest last.
    std::vector<Move> older_;
};

}  // namespace rg
