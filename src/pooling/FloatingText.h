#pragma once
#include <cstdint>
#include <string>

#include "platform/math/Vec.h"
#include "platform/tween/TweenRef.h"
#include "platform/world/Component.h"

namespace rg {

class DamageTextActivePooling;

// A text floating in the world (coin rewards, damage numbers, labels): what it says, its colour with
// alpha, and its size; the transform's uniform scale grows and shrinks it. The renderer draws it
// centred on the transform's position.
//
// Aligned to a cache line, with what showing, landing and putting it away read and write in the line
// after the component's own.
class alignas(64) FloatingText : public Component {
public:
    // A damage number is moved by its pool instead: the pool, its place among the pool's numbers in
    // flight, and which of the pool's shows it is (a text back from the pool flies another).
    DamageTextActivePooling* flyingWith = nullptr;
    uint32_t flight = 0;
    uint32_t show = 0;
    // The tween that moves it in the current show; it ends with the show.
    TweenRef motion;
    Color color = Color::White();
    float fontSize = 0.5f;  // world units at scale 1
    std::string text;

    float scale() const;
    void SetScale(float s);

    // What is drawn now: where, how large and in what colour. A damage number in flight is moved by its
    // pool, which works its place on the curve out only when asked (by the drawing, or when the number
    // lands), so until then its transform, scale and alpha hold where its flight set off.
    struct Look {
        Vec3 position;
        float scale;
        Color color;
    };
    Look look() const;
    void OnDisable() override;
};

}  // namespace rg
