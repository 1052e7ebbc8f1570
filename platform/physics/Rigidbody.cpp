/*
 * Wraps one Bullet rigid body and keeps the settings that must outlive it. Setters store their
 * value first and pass it on only while a body exists, so values set on a disabled component take
 * effect when OnEnable builds the next body. Small changes go straight to Bullet, while those that
 * alter the shape's frame or the pairing are handed to the physics world. Forces and velocities
 * act on the Bullet body, whereas position and rotation are read from and written to the object's
 * transform.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

using bullet::FromBt;
using bullet::ToBt;

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    if (world_) world_->Unregister(this);
}

// Bullet's body keeps raw pointers to the compound and the motion state, so both are made first.
// The compound starts empty, and registration comes last, when the body has its pose, damping and
// flags.
void Rigidbody::OnEnable() {
    world_ = PhysicsWorld::Acquire(gameObject().engine());
    compound_ = std::make_unique<btCompoundShape>(false);
    motion_ = std::make_unique<btDefaultMotionState>();
    btRigidBody::btRigidBodyConstructionInfo info(isKinematic_ ? 0 : mass_, motion_.get(), compound_.get());
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(this);
    body_->setUserIndex(PhysicsWorld::kBodyTag);
    ++bodyRevision_;
    Transform& t = transform();
    writtenPos_ = t.position();
    writtenRot_ = t.rotation();
    // Bullet places a body by its centre of mass, not by the object's origin. With the object at
    // (0, 1, 0), unrotated, and a local centre of (0, -0.5, 0), the body goes to (0, 0.5, 0).
    btTransform pose = ToBt(writtenPos_ + writtenRot_ * centerOfMass_, writtenRot_);
    body_->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the change since its interpolation pose, so
    // a stale pose here would count as a sudden move.
    body_->setInterpolationWorldTransform(pose);
    motion_->setWorldTransform(pose);
    ApplyDamping();
    ApplyFlags();
    body_->setAngularFactor(ToBt(angularFactor_));
    world_->Register(this);
}

void Rigidbody::OnDisable() {
    if (!world_) return;
    // The extra reference keeps the world alive until this method returns, even if this component
    // was its last owner.
    auto keep = world_;
    world_->Unregister(this);
    // The body goes first because it still points at the motion state and the compound.
    body_.reset();
    motion_.reset();
    compound_.reset();
    world_.reset();
}

void Rigidbody::SetMass(float mass) {
    // Bullet treats mass 0 as immovable, so a dynamic body's mass is kept above it.
    mass_ = std::max(1e-4f, mass);
    if (!body_) return;
    ApplyMassProperties();
    ++bodyRevision_;
}

void Rigidbody::SetDrag(float drag) {
    drag_ = std::max(0.0f, drag);
    ApplyDamping();
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(0.0f, drag);
    ApplyDamping();
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    ApplyFlags();
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    if (body_ && world_) world_->Readd(this);
}

void Rigidbody::SetDetectCollisions(bool detect) {
    if (detectCollisions_ == detect) return;
    detectCollisions_ = detect;
    if (body_ && world_) world_->Readd(this);
}

void Rigidbody::SetStaticMeshContacts(bool on) {
    if (staticMeshContacts_ == on) return;
    staticMeshContacts_ = on;
    if (body_ && world_) world_->RefreshPairs(this);
}

void Rigidbody::SetCenterOfMass(const Vector3& local) {
    centerOfMass_ = local;
    if (world_) world_->MarkBodyDirty(this);
}

void Rigidbody::SetAngularFactor(const Vector3& factor) {
    angularFactor_ = factor;
    if (body_) body_->setAngularFactor(ToBt(factor));
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (body_) return FromBt(body_->getCenterOfMassPosition());
    return transform().position() + transform().rotation() * centerOfMass_;
}

Vector3 Rigidbody::velocity() const {
    return body_ ? FromBt(body_->getLinearVelocity()) : Vector3::zero();
}

void Rigidbody::SetVelocity(const Vector3& v) {
    if (!body_ || isKinematic_) return;
    body_->setLinearVelocity(ToBt(v));
    // Only a non-zero velocity wakes the body, so code that keeps writing zero lets it rest.
    if (v.SqrMagnitude() > 0) body_->activate();
}

Vector3 Rigidbody::angularVelocity() const {
    return body_ ? FromBt(body_->getAngularVelocity()) : Vector3::zero();
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (!body_ || isKinematic_) return;
    body_->setAngularVelocity(ToBt(w));
    if (w.SqrMagnitude() > 0) body_->activate();
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& p) const {
    if (!body_) return Vector3::zero();
    // Bullet expects the offset from the centre of mass in world axes and returns v + w × r. At
    // rest but turning at (0, 2, 0), a point at offset (1, 0, 0) moves at (0, 0, -2).
    return FromBt(body_->getVelocityInLocalPoint(ToBt(p) - body_->getCenterOfMassPosition()));
}

// Bullet divides by the mass, so multiplying by it first cancels it: 3 m/s² on 1000 kg becomes
// 3000 N.
float Rigidbody::ForceScale(ForceMode mode) const {
    return (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) ? mass_ : 1.0f;
}

void Rigidbody::AddForce(const Vector3& f, ForceMode mode) {
    if (!body_ || isKinematic_) return;
    btVector3 v = ToBt(f * ForceScale(mode));
    // Forces add up in Bullet until the step integrates them; impulses change the velocity within
    // this call.
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        body_->applyCentralForce(v);
    else
        body_->applyCentralImpulse(v);
    body_->activate();
}

void Rigidbody::AddRelativeForce(const Vector3& f, ForceMode mode) {
    AddForce(rotation() * f, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& f, const Vector3& p, ForceMode mode) {
    if (!body_ || isKinematic_) return;
    btVector3 v = ToBt(f * ForceScale(mode));
    btVector3 rel = ToBt(p) - body_->getCenterOfMassPosition();
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        body_->applyForce(v, rel);
    else
        body_->applyImpulse(v, rel);
    body_->activate();
}

void Rigidbody::AddTorque(const Vector3& t, ForceMode mode) {
    if (!body_ || isKinematic_) return;
    btVector3 v = ToBt(t);
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) {
        // Scale by the inertia so the change does not depend on the body's size.
        btVector3 local = body_->getWorldTransform().getBasis().transpose() * v;
        // The inertia is diagonal only in the body's own axes, hence the turn into them and back.
        // An inverse of 0.5 and a wanted change of 3 give 6, which Bullet turns back into 3. An
        // axis with inverse 0 cannot turn and gets 0 instead of a division by zero.
        btVector3 inv = body_->getInvInertiaDiagLocal();
        for (int i = 0; i < 3; ++i) local[i] = inv[i] > 0 ? local[i] / inv[i] : 0;
        v = body_->getWorldTransform().getBasis() * local;
    }
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        body_->applyTorque(v);
    else
        body_->applyTorqueImpulse(v);
    body_->activate();
}

void Rigidbody::AddRelativeTorque(const Vector3& t, ForceMode mode) {
    AddTorque(rotation() * t, mode);
}

Vector3 Rigidbody::position() const {
    return transform().position();
}
Quaternion Rigidbody::rotation() const {
    return transform().rotation();
}

void Rigidbody::MovePosition(const Vector3& p) {
    transform().SetPosition(p);
}
void Rigidbody::MoveRotation(const Quaternion& q) {
    transform().SetRotation(q);
}

void Rigidbody::Sleep() {
    if (!body_) return;
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    // The forced form is needed because a plain activate() ignores kinematic bodies.
    if (body_) body_->activate(true);
}

bool Rigidbody::IsSleeping() const {
    return body_ && body_->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::ApplyMassProperties() {
    if (!body_) return;
    if (isKinematic_) {
        body_->setMassProps(0, btVector3(0, 0, 0));
        return;
    }
    // With no child shapes the inertia stays zero and the fallback applies: mass 10 gives 4 on
    // each axis, as for a solid sphere of radius 1.
    btVector3 inertia(0, 0, 0);
    if (compound_->getNumChildShapes() > 0) compound_->calculateLocalInertia(mass_, inertia);
    // A body without a shape still needs a finite inertia to turn sanely.
    if (inertia.isZero()) inertia = btVector3(mass_, mass_, mass_) * 0.4f;
    body_->setMassProps(mass_, inertia);
    body_->updateInertiaTensor();
}

void Rigidbody::ApplyDamping() {
    if (!body_) return;
    // Damping as a fraction per second that matches "drag per step" on the fixed step.
    const float dt = 0.02f;
    // Bullet multiplies velocity by (1 - damping)^dt each step, so this solves for the damping
    // that makes that factor 1 / (1 + d * dt). A drag of 1 gives 1 / 1.02 per step, which is a
    // damping of about 0.63.
    auto perSecond = [&](float d) {
        return std::clamp(1.0f - std::pow(1.0f / (1.0f + d * dt), 1.0f / dt), 0.0f, 1.0f);
    };
    body_->setDamping(perSecond(drag_), perSecond(angularDrag_));
}

void Rigidbody::ApplyFlags() {
    if (!body_) return;
    int flags = body_->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT);
    if (isKinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body_->setCollisionFlags(flags);
    if (isKinematic_) body_->setActivationState(DISABLE_DEACTIVATION);
    // Only kinematic bodies read a motion state (their target pose); a dynamic body's pose is its own, and
    // Bullet's motion-state interpolation would run a step ahead of it.
    body_->setMotionState(isKinematic_ ? motion_.get() : nullptr);
    int bflags = body_->getFlags();
    if (useGravity_)
        bflags &= ~BT_DISABLE_WORLD_GRAVITY;
    else
        bflags |= BT_DISABLE_WORLD_GRAVITY;
    body_->setFlags(bflags);
    // Changing the flag leaves the gravity already stored in the body as it was, so a body in the
    // world has it applied again.
    if (world_ && inWorld_) world_->ApplyGravity(this);
}

}  // namespace engine
