/*
 * Ties a collider to its engine's physics world: enabling registers it, disabling or destruction
 * takes it out. Setters store the value and flag the shape; the world rebuilds it on its next
 * sync.
 */
#include "platform/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/engine/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
    if (world_) world_->Unregister(this);
}

void Collider::OnEnable() {
    world_ = PhysicsWorld::Acquire(gameObject().engine());
    world_->Register(this);
}

void Collider::OnDisable() {
    if (!world_) return;
    // This may be the world's last holder; the local delays its end until world_ is already empty.
    auto keep = world_;
    world_->Unregister(this);
    world_.reset();
}

void Collider::SetTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const Vector3& c) {
    center_ = c;
    ShapeChanged();
}

void Collider::SetFriction(float f) {
    friction_ = f;
    ShapeChanged();
}

void Collider::SetBounciness(float b) {
    bounciness_ = b;
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    return body_ ? body_ : triggerOwner_;
}

void Collider::ShapeChanged() {
    shapeDirty_ = true;
    if (world_) world_->MarkDirty();
}

}  // namespace engine
