#pragma once
#include "platform/tween/TweenHandle.h"

namespace rg {

// A handle to a sequence: tweens, nested sequences, intervals and callbacks on one timeline. The sequence
// drives its parts (they no longer run on their own), its id, pause and kill apply to all of them, and its
// duration is the sum of its parts. A part reads its start value when the sequence reaches it.
// Parts are added before the sequence first moves, and a part's own timing (delay, loops) is set before it
// is added; an endless part counts as one loop. The timeline runs linearly unless the sequence is given an
// ease of its own.
class Sequence : public TweenHandle<Sequence> {
public:
    Sequence() = default;

    // After everything added so far.
    Sequence Append(const TweenRef& part) const;
    // Beside the last appended or inserted part (same start time).
    Sequence Join(const TweenRef& part) const;
    // At `time` seconds from the start, whatever else is there.
    Sequence Insert(float time, const TweenRef& part) const;
    // A wait at the end.
    Sequence AppendInterval(float seconds) const;
    // A wait at the start: everything added so far moves later.
    Sequence PrependInterval(float seconds) const;
    // Runs `callback` when the sequence reaches its current end.
    Sequence AppendCallback(TweenCallback callback) const;
    // Runs `callback` when the sequence reaches `time`.
    Sequence InsertCallback(float time, TweenCallback callback) const;

private:
    friend class TweenEngine;
    Sequence(TweenEngine* engine, uint32_t index, uint32_t generation)
        : TweenHandle(engine, index, generation) {}
};

}  // namespace rg
