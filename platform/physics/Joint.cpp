/*
 * Holds a joint's settings and broken state and leaves the building to the physics world: each
 * setter marks the joint, and the world's next sync makes the Bullet constraint anew.
 */
#include "platform/physics/Joint.h"

#include <btBulletDynamicsCommon.h>

#include "platform/engine/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

Joint::Joint() = default;

Joint::~Joint() {
    if (world_) world_->Unregister(this);
}

void Joint::OnEnable() {
    world_ = PhysicsWorld::Acquire(gameObject().engine());
    world_->Register(this);
}

void Joint::OnDisable() {
    if (!world_) return;
    auto keep = world_;
    world_->Unregister(this);
    world_.reset();
}

void Joint::SetType(JointType type) {
    type_ = type;
    Changed();
}

void Joint::SetConnectedBody(Rigidbody* body) {
    connected_ = body;
    Changed();
}

void Joint::SetAnchor(const Vector3& a) {
    anchor_ = a;
    Changed();
}

void Joint::SetAxis(const Vector3& a) {
    axis_ = a;
    Changed();
}

void Joint::SetLimits(float minDeg, float maxDeg) {
    minAngle_ = std::min(minDeg, maxDeg);
    maxAngle_ = std::max(minDeg, maxDeg);
    Changed();
}

void Joint::SetBreakForce(float f) {
    breakForce_ = f;
    Changed();
}

void Joint::Break() {
    // Breaking is final: a second call does nothing, and later rebuilds make no constraint.
    if (broken_) return;
    broken_ = true;
    Changed();
}

void Joint::Changed() {
    // Without a world the flag simply waits; OnEnable registers the joint, which marks it again.
    needsBuild_ = true;
    if (world_) world_->MarkDirty();
}

}  // namespace engine
