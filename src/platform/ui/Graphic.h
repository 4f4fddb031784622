#pragma once
#include "platform/math/Vec.h"
#include "platform/world/Component.h"

namespace rg {

class RectTransform;

// Something the UI draws inside its object's rectangle: the base of Image and Text.
class Graphic : public Component {
public:
    enum class Kind { Image, Text };
    virtual Kind kind() const = 0;

    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }
    // Whether a touch on this graphic is taken by the UI (and so kept from the joystick).
    bool raycastTarget = true;

    // The object's RectTransform, added when it has none.
    RectTransform& rectTransform();
    const RectTransform* rectTransformIfAny() const;

    void Awake() override;

private:
    Color color_ = Color::White();
};

}  // namespace rg
