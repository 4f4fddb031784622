#pragma once
#include "platform/math/Vec.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiRect.h"

namespace rg {

// One graphic as the renderer draws it, in draw order (later items on top).
struct UiDrawItem {
    Graphic::Kind kind = Graphic::Kind::Image;
    const Graphic* graphic = nullptr;  // an Image or a Text, as `kind` says
    Vec2 corners[4];                   // screen pixels: bottom-left, top-left, top-right, bottom-right
    UiRect rect;                       // bounds of the corners
    Color color;                       // the graphic's colour with its alpha multiplied by the canvas groups
    bool grey = false;                 // drawn in greyscale (an effect or a non-interactable button above)
    int sortingOrder = 0;              // of the canvas layer it belongs to
    Vec2 pixelsPerUnit{1, 1};          // canvas units to screen pixels (font sizes, borders)
};

}  // namespace rg
