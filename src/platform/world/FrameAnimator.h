#pragma once
#include <cstddef>

namespace rg {

// Timed values a component steps itself, many in one tight loop, where a tween each would cost a record
// and a callback (hundreds of damage numbers, the bars' back fills). The world steps its animators once
// a frame just before the tweens, so they move as a tween would: what is started before then moves in
// that frame, what is started later (in a tween's callback, a skeleton event, LateUpdate) from the next.
class FrameAnimator {
public:
    // `scaledDt`: the frame's scaled time (0 while the game is paused).
    virtual void Animate(float scaledDt) = 0;

protected:
    FrameAnimator() = default;
    ~FrameAnimator() = default;
    FrameAnimator(const FrameAnimator&) = delete;
    FrameAnimator& operator=(const FrameAnimator&) = delete;

private:
    friend class World;
    size_t animatorSlot_ = static_cast<size_t>(-1);  // place in the world's list, while in it
};

}  // namespace rg
