#pragma once

#include "platform/physics/Collider.h"

namespace engine {

// A box collider, sized in the object's local units.
class BoxCollider : public Collider {
  public:
    // Full extents of the box.
    Vector3 size() const { return size_; }
    void SetSize(const Vector3& s);

  protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool dynamic) const override;

  private:
    Vector3 size_ = Vector3::one();
};

}  // namespace engine
