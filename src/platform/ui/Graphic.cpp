/*
 * Ties a graphic to its object's rectangle: waking adds a RectTransform where needed, while the
 * const lookup adds nothing.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/RectTransform.h"
#include "platform/world/GameObject.h"

namespace rg {

RectTransform& Graphic::rectTransform() {
    return *RectTransform::Of(gameObject());
}

const RectTransform* Graphic::rectTransformIfAny() const {
    return gameObject().GetComponent<RectTransform>();
}

void Graphic::Awake() {
    RectTransform::Of(gameObject());
}

}  // namespace rg
