#pragma once

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class Rigidbody;
class PhysicsWorld;

// Base of every collider: a shape on an object, solid or a trigger volume. A solid collider under an
// enabled Rigidbody (on its object or an ancestor) becomes part of that body; otherwise it is a static
// obstacle (moved along when its transform moves). Triggers never push anything; they report entries and
// exits instead. Disabling the component takes the shape out of the world.
class Collider : public Component {
  public:
    ~Collider() override;

    // True for a trigger volume.
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);
    // Offset of the shape in the object's local space.
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& c);
    // Surface friction (0 slides, 1 grips).
    float friction() const { return friction_; }
    void SetFriction(float f);
    // Bounciness (0 none, 1 full).
    float bounciness() const { return bounciness_; }
    void SetBounciness(float b);
    // The body this collider moves with, or nullptr for a static collider or a trigger without one.
    Rigidbody* attachedRigidbody() const;
    // True for a shape of triangles (static scenery only), which some bodies leave out of their pairs.
    virtual bool IsTriangleMesh() const { return false; }

  protected:
    Collider();
    void OnEnable() override;
    void OnDisable() override;
    // Makes the shape for the given world scale.
    virtual std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool dynamic) const = 0;
    // Call when a shape parameter changed; the shape is rebuilt before the next physics step.
    void ShapeChanged();

  private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    bool isTrigger_ = false;
    Vector3 center_;
    float friction_ = 0.6f;
    float bounciness_ = 0;

    // Owned by the world's bookkeeping.
    std::shared_ptr<PhysicsWorld> world_;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // standalone object (static collider or trigger)
    Rigidbody* body_ = nullptr;                  // body whose compound holds the shape
    Rigidbody* triggerOwner_ = nullptr;          // body a trigger rides on (for pair filtering)
    Vector3 cachedPos_;
    float cachedRot_[4] = {0, 0, 0, 0};
    // The transform's pose revision when the pose above was last compared (see PhysicsWorld::PushTransforms).
    std::uint32_t pushedRevision_ = 0;
    bool pushed_ = false;
    Vector3 cachedScale_;
    bool shapeDirty_ = true;
};

}  // namespace engine
