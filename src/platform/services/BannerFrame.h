#pragma once
#include <algorithm>

#include "platform/math/Vec.h"
#include "platform/ui/UiRect.h"

namespace rg {

// Where the bottom banner stands on a screen, in screen pixels from the bottom-left: a 320 x 50 banner at
// the bottom centre, scaled as the screens are (by the width on a screen narrower than 16:9, else by the
// height), so that the room the screens leave for it above the bottom edge fits it at every window shape.
struct BannerFrame {
    static UiRect On(Vec2 screen) {
        const float h = std::min(screen.x / 1920.0f, screen.y / 1080.0f) * 1080.0f * 0.062f;
        const float w = std::min(screen.x, h * 6.4f);
        return {(screen.x - w) / 2, 0, w, h};
    }
};

}  // namespace rg
