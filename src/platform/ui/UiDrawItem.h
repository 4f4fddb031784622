#pragma once
#include "platform/math/Vec.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiRect.h"

namespace rg {

class Component;

// One thing the renderer draws for the UI, in draw order (later items on top).
struct UiDrawItem {
    // Image and Text are this toolkit's graphics; Other is a component the renderer asked to have placed
    // in the UI's order (a screen-space skeleton, say), drawn by the renderer's own means.
    enum class Kind { Image, Text, Other };
    Kind kind = Kind::Image;
    const Component* component = nullptr;  // always set
    const Graphic* graphic = nullptr;      // Image or Text only
    Vec2 corners[4];                       // screen pixels: bottom-left, top-left, top-right, bottom-right
    UiRect rect;                           // bounds of the corners
    Color color;                           // the graphic's colour (white for Other), alpha times the groups'
    bool grey = false;         // drawn in greyscale (an effect or a non-interactable button above)
    int sortingOrder = 0;      // of the canvas layer it belongs to
    Vec2 pixelsPerUnit{1, 1};  // canvas units to screen pixels (font sizes, borders)
    bool clipped = false;      // below a RectMask: draw only inside `clip` (screen pixels)
    UiRect clip;
};

}  // namespace rg
