#include "platform/physics/BoxCollider2D.h"

namespace rg {

Shape2D BoxCollider2D::BuildShape(const Pose2D& pose) const {
    return Shape2D::Box(pose, offset, size);
}

}  // namespace rg
