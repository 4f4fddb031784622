#pragma once
#include "platform/tween/TweenRef.h"

namespace rg {

// The settings and controls tweens and sequences share, each returning the handle so that calls chain:
//   tweens.Move(t, end, 1).SetEase(Ease::OutBack).SetId("Fly").OnComplete([this] { Land(); });
template <class Self>
class TweenHandle : public TweenRef {
public:
    TweenHandle() = default;

    Self SetId(TweenId id) const {
        DoSetId(id);
        return Me();
    }
    // The object the tween works on; engine-wide calls given that object reach the tween.
    Self SetTarget(const void* target) const {
        DoSetTarget(target);
        return Me();
    }
    // `overshoot` is the Back overshoot or the Elastic amplitude; `period` the Elastic period (negative: the
    // curve's usual value).
    Self SetEase(Ease ease, float overshoot = kUsualEaseParameter, float period = kUsualEaseParameter) const {
        DoSetEase(ease, overshoot, period);
        return Me();
    }
    // Seconds before the first loop begins (not repeated by loops). Set it before the tween starts.
    Self SetDelay(float seconds) const {
        DoSetDelay(seconds);
        return Me();
    }
    // `count` loops in all, -1 for endless.
    Self SetLoops(int count, LoopType type = LoopType::Restart) const {
        DoSetLoops(count, type);
        return Me();
    }
    // Runs on real time: it keeps going at time scale 0.
    Self SetUnscaled(bool unscaled = true) const {
        DoSetUnscaled(unscaled);
        return Me();
    }
    // Multiplies the frame time this tween sees.
    Self SetTimeScale(float scale) const {
        DoSetTimeScale(scale);
        return Me();
    }
    // Binds the tween to a life (a component's or an object's): once it is dead the tween kills itself
    // silently, without any callback. Transform tweens are bound to their object already.
    Self SetLink(LifeToken life) const {
        DoSetLink(std::move(life));
        return Me();
    }

    Self OnStart(TweenCallback f) const {
        DoSetCallback(Hook::Start, std::move(f));
        return Me();
    }
    Self OnUpdate(TweenCallback f) const {
        DoSetCallback(Hook::Update, std::move(f));
        return Me();
    }
    Self OnStepComplete(TweenCallback f) const {
        DoSetCallback(Hook::StepComplete, std::move(f));
        return Me();
    }
    Self OnComplete(TweenCallback f) const {
        DoSetCallback(Hook::Complete, std::move(f));
        return Me();
    }
    Self OnKill(TweenCallback f) const {
        DoSetCallback(Hook::Kill, std::move(f));
        return Me();
    }

    Self Pause() const {
        DoPause();
        return Me();
    }
    Self Play() const {
        DoPlay();
        return Me();
    }
    // Back to the start value (and the delay) and playing.
    Self Restart() const {
        DoRestart();
        return Me();
    }
    // To `time` since the first loop began; forward it passes callbacks on the way, backward it is silent.
    // Reaching the end finishes the tween.
    Self Goto(float time, bool andPlay = false) const {
        DoGoto(time, andPlay);
        return Me();
    }

protected:
    TweenHandle(TweenEngine* engine, uint32_t index, uint32_t generation)
        : TweenRef(engine, index, generation) {}

private:
    Self Me() const { return static_cast<const Self&>(*this); }
};

}  // namespace rg
