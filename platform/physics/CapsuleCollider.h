#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A capsule collider: a cylinder with half-sphere caps along one local axis.
class CapsuleCollider : public Collider {
  public:
    // Axis of the capsule: 0 = X, 1 = Y, 2 = Z.
    enum class Direction { X = 0, Y = 1, Z = 2 };

    float radius() const { return radius_; }
    void SetRadius(float r);
    // Total height, caps included.
    float height() const { return height_; }
    void SetHeight(float h);
    Direction direction() const { return direction_; }
    void SetDirection(Direction d);

  protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool dynamic) const override;

  private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    Direction direction_ = Direction::Y;
};

}  // namespace engine
