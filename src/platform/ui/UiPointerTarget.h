#pragma once
#include "platform/math/Vec.h"

namespace rg {

// One finger as the UI sees it, in screen pixels (origin bottom-left, y up).
struct UiPointer {
    int pointerId = 0;
    Vec2 position;
    Vec2 pressPosition;  // where it went down
    Vec2 delta;          // since the previous event of this press
};

// A UI component that takes presses. The UI hands a press to the nearest target at or above the top-most
// touched element; that target keeps the pointer for its drags and its release. A click follows the release
// when the pointer is still over the target.
class UiPointerTarget {
public:
    virtual ~UiPointerTarget() = default;
    virtual void PointerDown(const UiPointer&) {}
    virtual void PointerDrag(const UiPointer&) {}
    virtual void PointerUp(const UiPointer&) {}
    virtual void PointerClick(const UiPointer&) {}
};

}  // namespace rg
