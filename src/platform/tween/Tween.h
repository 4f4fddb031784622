#pragma once
#include "platform/tween/TweenHandle.h"

namespace rg {

// A handle to one tween (see TweenRef for what a handle guarantees).
class Tween : public TweenHandle<Tween> {
public:
    Tween() = default;

    // The duration given at creation is read as a speed in units per second; at its first move the
    // tween takes distance / speed as its duration (|end - start| for numbers, the Euclidean distance
    // for vectors). Not honoured inside a sequence, whose layout is fixed when parts are added.
    Tween SetSpeedBased(bool speedBased = true) const {
        DoSetSpeedBased(speedBased);
        return *this;
    }
    // The end value given is added to the start value read at the first move.
    Tween SetRelative(bool relative = true) const {
        DoSetRelative(relative);
        return *this;
    }

private:
    friend class TweenEngine;
    Tween(TweenEngine* engine, uint32_t index, uint32_t generation)
        : TweenHandle(engine, index, generation) {}
};

}  // namespace rg
