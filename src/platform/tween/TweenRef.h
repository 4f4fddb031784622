#pragma once
#include <cstdint>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenId.h"
#include "platform/tween/TweenOptions.h"
#include "platform/world/Ref.h"

namespace rg {

class TweenEngine;
struct TweenNode;

// A handle to a tween or a sequence: engine, slot and the slot's generation. It is safe to keep: once
// the tween has finished or been killed (and its slot has gone to another tween) the handle reads
// inactive and every call on it does nothing. A default handle is inactive too.
class TweenRef {
public:
    TweenRef() = default;

    // Not yet finished nor killed.
    bool IsActive() const;
    // Active and not paused (a part of a sequence plays when its sequence does).
    bool IsPlaying() const;
    // Time played since the first loop began, across loops, delay excluded.
    float Elapsed() const;
    // One loop's duration (a speed-based tween knows it only once it has started; 0 before).
    float Duration() const;
    int CompletedLoops() const;
    bool IsSequence() const;

    // Kills the tween: OnKill runs, OnComplete does not unless `complete` asks to jump to the end first.
    void Kill(bool complete = false) const;
    // Jumps to the end (an endless tween: the end of its current loop) and finishes: OnComplete, OnKill.
    void Complete() const;

    explicit operator bool() const { return IsActive(); }
    bool operator==(const TweenRef&) const = default;

protected:
    friend class TweenEngine;
    friend class Sequence;
    TweenRef(TweenEngine* engine, uint32_t index, uint32_t generation)
        : engine_(engine), index_(index), generation_(generation) {}
    TweenNode* Live() const;

    void DoSetId(TweenId id) const;
    void DoSetTarget(const void* target) const;
    void DoSetEase(Ease ease, float overshoot, float period) const;
    void DoSetDelay(float seconds) const;
    void DoSetLoops(int count, LoopType type) const;
    void DoSetUnscaled(bool unscaled) const;
    void DoSetTimeScale(float scale) const;
    void DoSetLink(LifeToken life) const;
    void DoSetSpeedBased(bool speedBased) const;
    void DoSetRelative(bool relative) const;
    enum class Hook : uint8_t { Start, Update, StepComplete, Complete, Kill };
    void DoSetCallback(Hook hook, TweenCallback callback) const;
    void DoPause() const;
    void DoPlay() const;
    void DoRestart() const;
    void DoGoto(float time, bool andPlay) const;

    TweenEngine* engine_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace rg
