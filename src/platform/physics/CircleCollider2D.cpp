#include "platform/physics/CircleCollider2D.h"

#include <algorithm>

namespace rg {

Shape2D CircleCollider2D::BuildShape(const Pose2D& pose) const {
    return Shape2D::Circle(pose.Apply(offset), radius * std::max(pose.ScaleX(), pose.ScaleY()));
}

}  // namespace rg
