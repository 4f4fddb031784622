/*
 * Relates an image to its sprite's pixel size, which it looks up by key through the UiSystem. That
 * size serves both to resize the rectangle and to fit the drawn area inside it; when it is
 * unknown, the rectangle stays as it is.
 */
#include "platform/ui/Image.h"

#include "platform/log/Log.h"
#include "platform/math/MathUtil.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/world/GameObject.h"

namespace rg {

void Image::SetFillAmount(float amount) {
    fillAmount_ = math::Clamp01(amount);
}

std::optional<Vec2> Image::spriteSize() const {
    if (sprite_.empty()) return std::nullopt;
    return UiSystem::Of(world()).SpriteSize(sprite_);
}

void Image::SetNativeSize() {
    std::optional<Vec2> size = spriteSize();
    if (!size) {
        if (UiSystem::Of(world()).FirstTimeUnsized(sprite_))
            Log::Warning("SetNativeSize: no size known for sprite '{}'", sprite_);
        return;
    }
    RectTransform& r = rectTransform();
    // With both anchors at the same point nothing stretches with the parent, so the size delta is
    // the whole size.
    r.SetLayout(r.anchorMin(), r.anchorMin(), r.pivot(), *size);
}

UiRect Image::DrawRect(UiRect rect) const {
    std::optional<Vec2> size = spriteSize();
    if (!preserveAspect || !size || size->x <= 0 || size->y <= 0 || rect.width <= 0 || rect.height <= 0)
        return rect;
    // A 200 by 100 sprite in a 100 by 100 rectangle has aspect 2 against 1: it keeps the width,
    // gets height 50 and starts 25 higher.
    float spriteAspect = size->x / size->y, rectAspect = rect.width / rect.height;
    UiRect out = rect;
    if (spriteAspect > rectAspect) {
        out.height = rect.width / spriteAspect;
        out.y = rect.y + (rect.height - out.height) / 2;
    } else {
        out.width = rect.height * spriteAspect;
        out.x = rect.x + (rect.width - out.width) / 2;
    }
    return out;
}

}  // namespace rg
