/*
 * Passes the pose, local offset and unscaled size to SetBox.
 */
#include "platform/physics/BoxCollider2D.h"

namespace rg {

void BoxCollider2D::BuildShape(const Pose2D& pose, Shape2D& shape) const {
    shape.SetBox(pose, offset, size);
}

}  // namespace rg
