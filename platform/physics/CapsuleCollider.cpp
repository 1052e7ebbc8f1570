/*
 * Builds a Bullet capsule from radius, total height and axis, with the world scale baked in. Each
 * setter marks the shape for a rebuild, which later calls BuildShape.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

namespace engine {

void CapsuleCollider::SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    height_ = h;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(Direction d) {
    direction_ = d;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vector3& scale, bool) const {
    float sx = std::fabs(scale.x), sy = std::fabs(scale.y), sz = std::fabs(scale.z);
    float axisScale = direction_ == Direction::X ? sx : direction_ == Direction::Y ? sy : sz;
    // The cross-section has to stay round, so the larger of the two sideways scales applies to the
    // radius.
    float radialScale = direction_ == Direction::X   ? std::max(sy, sz)
                        : direction_ == Direction::Y ? std::max(sx, sz)
                                                     : std::max(sx, sy);
    float r = std::max(0.001f, radius_ * radialScale);
    // A capsule shorter than its two caps is a sphere.
    float cylinder = std::max(0.0f, height_ * axisScale - 2 * r);
    // Bullet wants the height without the caps: radius 0.5 and height 2 at scale 1 give a cylinder
    // of 1.
    switch (direction_) {
        case Direction::X:
            return std::make_unique<btCapsuleShapeX>(r, cylinder);
        case Direction::Z:
            return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        case Direction::Y:
        default:
            return std::make_unique<btCapsuleShape>(r, cylinder);
    }
}

}  // namespace engine
