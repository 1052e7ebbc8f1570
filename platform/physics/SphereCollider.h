#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A sphere collider; the radius grows with the largest axis of the object's scale.
class SphereCollider : public Collider {
  public:
    float radius() const { return radius_; }
    void SetRadius(float r);

  protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool dynamic) const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace engine
