#pragma once
#include <string>

#include "platform/math/Vec.h"
#include "platform/tween/TweenRef.h"
#include "platform/world/Component.h"

namespace rg {

// A text floating in the world (coin rewards, damage numbers, labels): what it says, its colour with
// alpha, and its size; the transform's uniform scale grows and shrinks it. The renderer draws it
// centred on the transform's position.
class FloatingText : public Component {
public:
    std::string text;
    Color color = Color::White();
    float fontSize = 0.5f;  // world units at scale 1

    // The tween that moves it in the current show; it ends with the show.
    TweenRef motion;

    float scale() const;
    void SetScale(float s);
    void OnDisable() override;
};

}  // namespace rg
