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

    void Show(Vec3 point, int coinReward);
    void Show(Vec3 point, const std::string& content);
    void Show(Vec3 point, int damage, bool isWithCrit);
};

}  // namespace rg
