#pragma once
#include <string>

#include "core/ClassInstance.h"
#include "platform/math/Vec.h"
#include "pooling/GenericObjectActivePooling.h"

namespace rg {

class FloatingText;

// How a coin text or a label rises and fades, and how the damage label of this pool grows (from
// data/effects.json "texts").
struct TextMotionDef {
    float fadeIn = 0;   // seconds to the peak alpha (out-back ease)
    float fadeOut = 0;  // seconds from the peak back to 0
    float peakAlpha = 0;
    float riseTime = 0;    // seconds of the rise, and of the whole text
    float rise = 0;        // world units
    float damageTime = 0;  // a damage label fades in, grows and rises in this time
    float critScale = 1;   // the size a critical damage label grows to (others grow to 1)
};

// Floating coin texts and labels ("升级!").
class TextMeshActivePooling : public GenericObjectActivePooling<FloatingText> {
public:
    static TextMeshActivePooling* Instance() { return ClassInstance<TextMeshActivePooling>::Get(); }
    void Awake() override { ClassInstance<TextMeshActivePooling>::Set(this); }
    void OnDestroy() override { ClassInstance<TextMeshActivePooling>::Clear(this); }

    Color critColor{1, 0.25f, 0.2f, 1};
    const TextMotionDef* def = nullptr;

    // The pool's own ways to show a text come beside the generic ones, not in their place.
    using GenericObjectActivePooling<FloatingText>::Show;
    // "+<amount><sprite=0>" (the coin icon).
    void Show(Vec3 point, int coinReward);
    void Show(Vec3 point, const std::string& content);
    void Show(Vec3 point, int damage, bool isWithCrit);
    // Fades in to the peak alpha and out again while rising; then returns.
    void Move(FloatingText& text);
    // Fades in, grows to `targetScale` and rises in `damageTime`; then returns.
    void MoveDamage(FloatingText& text, float targetScale);

private:
    FloatingText* Take(Vec3 point, Color color);
};

}  // namespace rg
