/*
 * Builds the world circle: radius 0.5 under scales 2 and 3 becomes 1.5.
 */
#include "platform/physics/CircleCollider2D.h"

#include <algorithm>

namespace rg {

void CircleCollider2D::BuildShape(const Pose2D& pose, Shape2D& shape) const {
    shape.SetCircle(pose.Apply(offset), radius * std::max(pose.ScaleX(), pose.ScaleY()));
}

}  // namespace rg
