#pragma once
#include <string>

#include "core/ClassInstance.h"
#include "platform/math/Vec.h"
#include "pooling/GenericObjectActivePooling.h"

namespace rg {

class FloatingText;

// Floating coin texts and labels ("升级!").
class TextMeshActivePooling : public GenericObjectActivePooling<FloatingText> {
public:
    static TextMeshActivePooling* Instance() { return ClassInstance<TextMeshActivePooling>::Get(); }
    void Awake() override { ClassInstance<TextMeshActivePooling>::Set(this); }
    void OnDestroy() override { ClassInstance<TextMeshActivePooling>::Clear(this); }

    Color critColor{1, 0.25f, 0.2f, 1};

    // "+<amount><sprite=0>" (the coin icon).
    void Show(Vec3 point, int coinReward);
    void Show(Vec3 point, const std::string& content);
    void Show(Vec3 point, int damage, bool isWithCrit);
    // Fades in to 0.8 and out again while rising one unit in a second; then returns.
    void Move(FloatingText& text);
    // Fades in, grows to `targetScale` and rises one unit in 0.8 s; then returns.
    void MoveDamage(FloatingText& text, float targetScale);

private:
    FloatingText* Take(Vec3 point, Color color);
};

}  // namespace rg
