#pragma once
#include <optional>
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/UiRect.h"

namespace rg {

// A sprite (by key) tinted by a colour, optionally filled only in part (health bars, cooldown veils).
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    enum FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };
    enum RadialOrigin { RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

    Kind kind() const override { return Kind::Image; }

    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string key) { sprite_ = std::move(key); }

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    // The share actually shown: the fill amount for a filled image, 1 otherwise.
    float visibleFill() const { return type == Type::Filled ? fillAmount_ : 1.0f; }

    bool preserveAspect = false;

    // The sprite's pixel size from the game's sprite size table; empty for an unknown key.
    std::optional<Vec2> spriteSize() const;
    // Sizes the rectangle to the sprite's pixel size (anchors collapse to the minimum anchor); an unknown
    // sprite leaves the rectangle alone and logs a warning.
    void SetNativeSize();
    // The part of `rect` the sprite covers when the aspect is preserved (centred); `rect` otherwise.
    UiRect DrawRect(UiRect rect) const;

private:
    std::string sprite_;
    float fillAmount_ = 1;
};

}  // namespace rg
