/*
 * Turns the box's size and scale into a Bullet box, rebuilt after a size change.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

#include <btBulletDynamicsCommon.h>

namespace engine {

void BoxCollider::SetSize(const Vector3& s) {
    size_ = s;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vector3& scale, bool) const {
    // Bullet takes half extents: size 4 at scale -2 gives 4.
    btVector3 half(std::fabs(size_.x * scale.x) * 0.5f, std::fabs(size_.y * scale.y) * 0.5f,
                   std::fabs(size_.z * scale.z) * 0.5f);
    auto shape = std::make_unique<btBoxShape>(half);
    return shape;
}

}  // namespace engine
