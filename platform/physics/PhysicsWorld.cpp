/*
 * Keeps a Bullet dynamics world in step with the engine's colliders, bodies and joints, and turns
 * Bullet's contacts into enter, stay and exit callbacks. Registering marks things dirty; Sync
 * later rebuilds colliders, then bodies, then joints, and pushes moved transforms into Bullet.
 * Step runs Sync, simulates, writes poses back to the transforms, then compares this step's
 * touching pairs with the last step's to choose the callbacks. Raycasts run Sync first as well.
 * Bullet objects carry a tag and a raw pointer to their owner, so an owner must be unregistered
 * before it is destroyed.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "platform/engine/ComponentCallbacks.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionMatrix.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

using bullet::FromBt;
using bullet::ToBt;

// Gives the object the collider sits on, which for a compound body may be a child of the body's
// object.
GameObject* Collision::gameObject() const {
    return collider ? &collider->gameObject() : nullptr;
}
Transform* Collision::transform() const {
    return collider ? &collider->transform() : nullptr;
}
// A static or kinematic other side reports 0, so callers must not divide by this without a check.
float Collision::otherMass() const {
    return rigidbody && !rigidbody->isKinematic() ? rigidbody->mass() : 0.0f;
}

namespace {

// Points this close (or overlapping) count as touching; Bullet keeps points a little apart as well.
constexpr float kTouchDistance = 0.005f;

// Weak entries, so the map does not keep a world alive: it lives as long as someone holds what
// Acquire returned. The function-local static is built on first use.
std::map<const Engine*, std::weak_ptr<PhysicsWorld>>& Worlds() {
    static std::map<const Engine*, std::weak_ptr<PhysicsWorld>> worlds;
    return worlds;
}

// Replaces Bullet's own group and mask test for new broadphase pairs. A pair refused here gets no
// manifold, so it causes neither a response nor a callback.
struct Filter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return PhysicsWorld::ShouldPair(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                        static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
};

// What pairing and queries need to know of a Bullet object.
struct Info {
    Rigidbody* body = nullptr;       // the object's body (its own, or the one a trigger rides on)
    Collider* standalone = nullptr;  // set for static colliders and triggers
    // A body reports the layer of its own object, not those of child colliders; CollectPairs
    // checks the colliders' layers later.
    int layer = 0;
    bool trigger = false;
    bool dynamic = false;
    // A trigger riding on a body takes this from the body; a standalone object without a body
    // keeps true.
    bool detects = true;
    bool meshContacts = true;  // a body's: it may touch static triangle meshes
};

// The user index says which type the user pointer holds, so it must be tested before the cast. A
// null or untagged object gives an Info with neither body nor standalone, which pairing and
// queries both refuse.
Info InfoOf(const btCollisionObject* o) {
    Info i;
    if (!o) return i;
    if (o->getUserIndex() == PhysicsWorld::kBodyTag) {
        i.body = static_cast<Rigidbody*>(o->getUserPointer());
        i.layer = i.body->gameObject().layer();
        i.dynamic = !i.body->isKinematic();
        i.detects = i.body->detectCollisions();
        i.meshContacts = i.body->staticMeshContacts();
    } else if (o->getUserIndex() == PhysicsWorld::kColliderTag) {
        i.standalone = static_cast<Collider*>(o->getUserPointer());
        i.body = i.standalone->attachedRigidbody();
        i.layer = i.standalone->gameObject().layer();
        i.trigger = i.standalone->isTrigger();
        i.detects = !i.body || i.body->detectCollisions();
    }
    return i;
}

// Runs one callback and logs a std::exception instead of letting it out, so one failing listener
// does not cut off those after it or leave Step half done. Other thrown types pass through.
template <class F>
void Guard(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(e);
    }
}

struct PoseCache {
    Vector3 pos;
    Quaternion rot;
};

// Compares squared length: 1e-10 means the points are less than 0.00001 apart. Callers use it to
// tell a real move from rounding.
bool Near(const Vector3& a, const Vector3& b) {
    return (a - b).SqrMagnitude() < 1e-10f;
}
bool Near(const Quaternion& a, const Quaternion& b) {
    // The absolute value matters: q and -q are the same rotation, yet their dot product is -1.
    return std::fabs(Quaternion::Dot(a, b)) > 1 - 1e-7f;
}

}  // namespace

// Returns the engine's living world or makes one. An entry whose world has expired is overwritten,
// so a world released earlier is replaced on the next call.
std::shared_ptr<PhysicsWorld> PhysicsWorld::Acquire(Engine& engine) {
    auto& worlds = Worlds();
    if (auto it = worlds.find(&engine); it != worlds.end())
        if (auto w = it->second.lock()) return w;
    auto w = std::make_shared<PhysicsWorld>(engine);
    // The hook holds a weak pointer because the engine keeps the hook: a shared one would keep the
    // world alive, and its destructor, which removes the hook, would not run.
    std::weak_ptr<PhysicsWorld> weak = w;
    w->hook_ = engine.AddHook(FramePhase::PhysicsStep, [weak, &engine] {
        if (auto world = weak.lock()) world->Step(engine.time().fixedDeltaTime);
    });
    worlds[&engine] = w;
    return w;
}

PhysicsWorld* PhysicsWorld::Find(const Engine* engine) {
    if (!engine) return nullptr;
    auto& worlds = Worlds();
    auto it = worlds.find(engine);
    if (it == worlds.end()) return nullptr;
    // The lock is dropped at once, so the raw pointer is good just while someone else owns the
    // world. The result is null once the world has expired.
    return it->second.lock().get();
}

// Bullet's world stores raw pointers to the parts handed to it, so they are made first and must
// outlive it. The same holds for the filter, which the pair cache stores by pointer.
PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(&engine) {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get());
    filter_ = std::make_unique<Filter>();
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // Bounds are refreshed for moving objects only; resting scenery keeps its own (a city has thousands).
    world_->setForceUpdateAllAabbs(false);
    gravity_ = Physics::gravity();
    world_->setGravity(ToBt(gravity_));
}

PhysicsWorld::~PhysicsWorld() {
    engine_->RemoveHook(FramePhase::PhysicsStep, hook_);
    // This world's own weak pointer has expired by now. The test protects the entry of a newer
    // world that Acquire may already have stored for the same engine.
    auto& worlds = Worlds();
    if (auto it = worlds.find(engine_); it != worlds.end() && it->second.expired()) worlds.erase(it);
    // Components normally leave before the world goes; anything left is detached here.
    for (Joint* j : joints_)
        if (j->constraint_) world_->removeConstraint(j->constraint_.get());
    // Constraints went first, because removing one still touches the two bodies it links.
    for (Collider* c : colliders_) DestroyStandalone(c);
    for (Rigidbody* b : bodies_)
        if (b->inWorld_) world_->removeRigidBody(b->body_.get());
}

// Builds nothing yet: the next Sync finds the owner and makes the shape. Registering twice keeps
// one entry but still forces a rebuild.
void PhysicsWorld::Register(Collider* c) {
    if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
    c->shapeDirty_ = true;
    dirty_ = true;
}

// Does nothing for an unknown collider. The compound and the standalone object hold raw pointers
// to the shape, so both let go of it before the shape is freed.
void PhysicsWorld::Unregister(Collider* c) {
    auto it = std::find(colliders_.begin(), colliders_.end(), c);
    if (it == colliders_.end()) return;
    colliders_.erase(it);
    DetachFromBody(c);
    DestroyStandalone(c);
    c->shape_.reset();
    c->triggerOwner_ = nullptr;
    dirty_ = true;
}

void PhysicsWorld::Register(Rigidbody* b) {
    if (std::find(bodies_.begin(), bodies_.end(), b) == bodies_.end()) bodies_.push_back(b);
    // Colliders already in the world may now belong to this body; Sync finds them.
    MarkBodyDirty(b);
}

// Undoes each link to the body in an order that leaves Bullet no dangling pointer: constraints,
// then the body, then its colliders. The colliders stay registered and dirty, so the next Sync
// gives them another owner up the hierarchy or makes them static.
void PhysicsWorld::Unregister(Rigidbody* b) {
    auto it = std::find(bodies_.begin(), bodies_.end(), b);
    if (it == bodies_.end()) return;
    // Joints that hold this body lose their constraint first: it refers to Bullet's body.
    for (Joint* j : joints_) {
        if (j->constraint_ && (&j->constraint_->getRigidBodyA() == b->body_.get() ||
                               &j->constraint_->getRigidBodyB() == b->body_.get())) {
            world_->removeConstraint(j->constraint_.get());
            j->constraint_.reset();
            // The joint stays registered and is built again when UpdateJoints finds its bodies in
            // the world.
            j->needsBuild_ = true;
        }
    }
    if (b->inWorld_) world_->removeRigidBody(b->body_.get());
    b->inWorld_ = false;
    for (Collider* c : b->attached_) {
        c->body_ = nullptr;
        c->shape_.reset();
        c->shapeDirty_ = true;
    }
    b->attached_.clear();
    // Triggers are not in attached_, since they have their own Bullet object, so those that rode
    // on this body must be searched for.
    for (Collider* c : colliders_)
        if (c->triggerOwner_ == b) {
            c->triggerOwner_ = nullptr;
            c->shapeDirty_ = true;
        }
    bodies_.erase(it);
    // Both work lists hold raw pointers and must not name a body that may be about to be
    // destroyed.
    std::erase(dirtyBodies_, b);
    std::erase(refreshPairs_, b);
    dirty_ = true;
}

void PhysicsWorld::Register(Joint* j) {
    if (std::find(joints_.begin(), joints_.end(), j) == joints_.end()) joints_.push_back(j);
    j->needsBuild_ = true;
    dirty_ = true;
}

// Takes effect at once; no Sync is needed, since nothing else is built from a joint.
void PhysicsWorld::Unregister(Joint* j) {
    auto it = std::find(joints_.begin(), joints_.end(), j);
    if (it == joints_.end()) return;
    if (j->constraint_) world_->removeConstraint(j->constraint_.get());
    j->constraint_.reset();
    joints_.erase(it);
}

// The list keeps a body once however often it is marked, so Sync rebuilds it once. dirty_ has to
// be set as well, or Sync would skip the list.
void PhysicsWorld::MarkBodyDirty(Rigidbody* b) {
    if (std::find(dirtyBodies_.begin(), dirtyBodies_.end(), b) == dirtyBodies_.end())
        dirtyBodies_.push_back(b);
    dirty_ = true;
}

// For changes that alter how the body is simulated. The shapes are rebuilt too, because
// RebuildCollider passes BuildShape a flag that depends on whether the owner is kinematic.
void PhysicsWorld::Readd(Rigidbody* b) {
    if (!b->body_) return;
    b->ApplyFlags();
    for (Collider* c : b->attached_) c->shapeDirty_ = true;
    MarkBodyDirty(b);
}

// Queues the body for the remove and add in Sync. It does not set dirty_, because Sync looks at
// this list separately.
void PhysicsWorld::RefreshPairs(Rigidbody* b) {
    if (std::find(refreshPairs_.begin(), refreshPairs_.end(), b) == refreshPairs_.end())
        refreshPairs_.push_back(b);
}

// Must run after each addRigidBody, which gives a simulated body the world's gravity and would
// make a body with useGravity_ off start to fall.
void PhysicsWorld::ApplyGravity(Rigidbody* b) {
    if (!b->body_) return;
    b->body_->setGravity(b->useGravity_ ? ToBt(gravity_) : btVector3(0, 0, 0));
}

void PhysicsWorld::SetGravity(const Vector3& g) {
    gravity_ = g;
    // Setting the world's gravity overwrites that of the simulated bodies in it, so the per-body
    // choice is applied again afterwards.
    world_->setGravity(ToBt(g));
    for (Rigidbody* b : bodies_) ApplyGravity(b);
}

// Walks from the collider's own object to the root and returns the first registered body that has
// a Bullet body. Others are passed over, so a collider can belong to a body higher up; null means
// it stands alone.
Rigidbody* PhysicsWorld::FindOwnerBody(Collider* c) const {
    for (const Transform* t = &c->transform(); t; t = t->parent()) {
        // The remembered single lookup first: scenery has no body anywhere up its chain, and this runs for
        // every collider whenever anything in the world changed.
        if (!t->gameObject().GetComponent<Rigidbody>()) continue;
        for (Rigidbody* rb : t->gameObject().GetComponents<Rigidbody>())
            if (rb->body_ && std::find(bodies_.begin(), bodies_.end(), rb) != bodies_.end()) return rb;
    }
    return nullptr;
}

// Keeps the trigger awake for one simulation step. Step puts whatever is on the list back to sleep
// right after stepSimulation.
void PhysicsWorld::WakeTrigger(Collider* c) {
    c->object_->setActivationState(ACTIVE_TAG);
    if (std::find(wakingTriggers_.begin(), wakingTriggers_.end(), c) == wakingTriggers_.end())
        wakingTriggers_.push_back(c);
}

// The waking list is cleared even when there is no Bullet object, so it cannot keep a pointer to a
// collider that is leaving.
void PhysicsWorld::DestroyStandalone(Collider* c) {
    std::erase(wakingTriggers_, c);
    if (!c->object_) return;
    world_->removeCollisionObject(c->object_.get());
    c->object_.reset();
}

void PhysicsWorld::DetachFromBody(Collider* c) {
    if (!c->body_) return;
    Rigidbody* b = c->body_;
    // Erasing moves the later colliders down one index, so the old child indices no longer match
    // attached_. That is a further reason to empty the whole compound below rather than take out
    // one shape.
    std::erase(b->attached_, c);
    c->body_ = nullptr;
    // The compound must not keep the leaving shape: the body waits out of the world until Sync rebuilds it.
    if (b->inWorld_) world_->removeRigidBody(b->body_.get());
    b->inWorld_ = false;
    while (b->compound_ && b->compound_->getNumChildShapes() > 0) b->compound_->removeChildShapeByIndex(0);
    MarkBodyDirty(b);
}

// Makes the collider's shape again and places it in one of two ways: a solid collider with an
// owner joins the body's compound, while a trigger or an ownerless collider gets its own collision
// object. The old placement goes first because it points at the old shape.
void PhysicsWorld::RebuildCollider(Collider* c, Rigidbody* owner) {
    DetachFromBody(c);
    DestroyStandalone(c);
    c->shape_.reset();
    // Remembered apart from body_, because a trigger does not join the compound; Sync compares it
    // with the owner found later to notice a new parent.
    c->triggerOwner_ = c->isTrigger_ ? owner : nullptr;
    Transform& t = c->transform();
    const bool rides = owner && !c->isTrigger_;
    // The flag is true just for a solid collider on a simulated body. The scale is baked in here,
    // so a later change of scale needs shapeDirty_ to be set.
    c->shape_ = c->BuildShape(t.lossyScale(), rides && !owner->isKinematic_);
    c->shape_->setUserPointer(c);
    c->shapeDirty_ = false;
    if (rides) {
        c->body_ = owner;
        owner->attached_.push_back(c);
        // The compound is filled later by RebuildBody, once Sync has attached all its colliders,
        // so a body with many of them is rebuilt once.
        MarkBodyDirty(owner);
        return;
    }
    c->object_ = std::make_unique<btCollisionObject>();
    c->object_->setCollisionShape(c->shape_.get());
    c->object_->setUserPointer(c);
    c->object_->setUserIndex(kColliderTag);
    c->object_->setFriction(c->friction_);
    c->object_->setRestitution(c->bounciness_);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    // Scenery rests: Bullet leaves its bounds alone each step (PushTransforms updates them when code moves
    // it), as it does for its own static bodies.
    c->object_->setActivationState(ISLAND_SLEEPING);
    if (c->isTrigger_) {
        // No contact response: Bullet still records the contact points, from which CollectPairs
        // makes trigger pairs, but pushes nothing apart.
        flags = btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
        // A trigger riding on a body moves every step. A fixed one rests like scenery (no bounds refresh,
        // and it leaves the broadphase's moving set) after one awake step, which finds a body already
        // asleep inside it; a resting body and a resting trigger keep the contact they had.
        if (owner)
            c->object_->setActivationState(DISABLE_DEACTIVATION);
        else
            WakeTrigger(c);
    }
    c->object_->setCollisionFlags(flags);
    Vector3 p = t.TransformPoint(c->center_);
    Quaternion q = t.rotation();
    c->object_->setWorldTransform(ToBt(p, q));
    // The pose just given to Bullet is cached, so the next PushTransforms, which looks again
    // because pushed_ is false, finds no difference and leaves the object alone.
    c->cachedPos_ = p;
    c->cachedRot_[0] = q.x, c->cachedRot_[1] = q.y, c->cachedRot_[2] = q.z, c->cachedRot_[3] = q.w;
    c->pushed_ = false;
    // The group and mask decide nothing here, since Filter replaces the test that would read them.
    world_->addCollisionObject(c->object_.get(), btBroadphaseProxy::DefaultFilter,
                               btBroadphaseProxy::AllFilter);
}

// Takes the body out of the world, fills its compound from attached_, sets its pose from the
// transform and adds it again. It must be out while the compound changes, as Bullet keeps bounds
// and contacts based on the old children.
void PhysicsWorld::RebuildBody(Rigidbody* b) {
    if (!b->body_) return;
    if (b->inWorld_) world_->removeRigidBody(b->body_.get());
    b->inWorld_ = false;
    // The compound keeps its children in attach order; contact points name them by that index.
    while (b->compound_->getNumChildShapes() > 0) b->compound_->removeChildShapeByIndex(0);
    Transform& bt = b->transform();
    const Quaternion rot = bt.rotation();
    const Quaternion inv = rot.Inverse();
    // Bullet's body origin is the centre of mass, not the transform's position. With the body at
    // (10,0,0), unrotated, and centerOfMass_ (0,-1,0), the frame is at (10,-1,0); a collider
    // centred at (10,2,0) then gets the local position (0,3,0).
    const Vector3 frame = bt.position() + rot * b->centerOfMass_;
    for (Collider* c : b->attached_) {
        Transform& ct = c->transform();
        Vector3 local = inv * (ct.TransformPoint(c->center_) - frame);
        Quaternion localRot = inv * ct.rotation();
        b->compound_->addChildShape(ToBt(local, localRot), c->shape_.get());
    }
    if (!b->attached_.empty()) {
        // Bullet has one friction and one bounciness for a whole body, so the first attached
        // collider speaks for the rest. A body without colliders keeps what it had.
        b->body_->setFriction(b->attached_.front()->friction_);
        b->body_->setRestitution(b->attached_.front()->bounciness_);
    }
    b->body_->setCollisionShape(b->compound_.get());
    b->ApplyFlags();
    b->ApplyMassProperties();
    btTransform pose = ToBt(frame, rot);
    if (b->isKinematic_) {
        // Bullet works out a kinematic body's velocity from the change between its interpolation
        // pose and its motion state. Setting all three alike keeps the placement from counting as
        // a sudden, fast move.
        b->motion_->setWorldTransform(pose);
        b->body_->setWorldTransform(pose);
        b->body_->setInterpolationWorldTransform(pose);
    } else {
        b->body_->setCenterOfMassTransform(pose);
    }
    // Records the pose as already known to Bullet, so PushTransforms does not take the new
    // placement for a move by code.
    b->writtenPos_ = bt.position();
    b->writtenRot_ = rot;
    world_->addRigidBody(b->body_.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    b->inWorld_ = true;
    ApplyGravity(b);
    b->body_->activate(true);
    ++b->bodyRevision_;
}

// Brings Bullet up to date with the engine's objects. The order matters: bodies need their
// colliders attached and shaped, joints need their bodies in the world, and transforms are pushed
// once everything is placed.
void PhysicsWorld::Sync() {
    if (dirty_) {
        dirty_ = false;
        for (Collider* c : colliders_) {
            Rigidbody* owner = FindOwnerBody(c);
            // Rebuilds when the shape is stale, when the hierarchy now gives another owner, or
            // when the collider is in neither a body nor an object of its own, as after its first
            // Register.
            Rigidbody* current = c->isTrigger_ ? c->triggerOwner_ : c->body_;
            const bool placed = c->body_ || c->object_;
            if (c->shapeDirty_ || owner != current || !placed) RebuildCollider(c, owner);
        }
        // A marked body need not be registered, since Readd checks just for a Bullet body; the
        // lookup below keeps such a body out of the world.
        auto dirty = std::move(dirtyBodies_);
        dirtyBodies_.clear();
        for (Rigidbody* b : dirty)
            if (std::find(bodies_.begin(), bodies_.end(), b) != bodies_.end()) RebuildBody(b);
        UpdateJoints();
    }
    // Bullet's pair cache keeps a pair its filter refused until the two separate, so a body whose pairing
    // rules changed goes out of the broadphase and in again: its pairs are then found afresh.
    if (!refreshPairs_.empty()) {
        auto refresh = std::move(refreshPairs_);
        refreshPairs_.clear();
        for (Rigidbody* b : refresh) {
            if (!b->inWorld_ || !b->body_) continue;
            world_->removeRigidBody(b->body_.get());
            world_->addRigidBody(b->body_.get(), btBroadphaseProxy::DefaultFilter,
                                 btBroadphaseProxy::AllFilter);
            // Adding the body has reset its gravity to the world's, so its own setting is put
            // back.
            ApplyGravity(b);
        }
    }
    PushTransforms();
}

// Builds the constraints that are wanted and possible. A joint whose bodies are not both in the
// world keeps needsBuild_ and is tried again on a later call; a broken joint is not built again
// while broken_ stays set.
void PhysicsWorld::UpdateJoints() {
    for (Joint* j : joints_) {
        if (!j->needsBuild_) continue;
        if (j->constraint_) {
            world_->removeConstraint(j->constraint_.get());
            j->constraint_.reset();
        }
        if (j->broken_) {
            j->needsBuild_ = false;
            continue;
        }
        Rigidbody* self = j->gameObject().GetComponent<Rigidbody>();
        // Without a living connected body the joint is tied to Bullet's fixed body, that is, to a
        // point in the world.
        Rigidbody* other = j->connected_.get();
        if (!self || !self->inWorld_ || (other && !other->inWorld_)) continue;  // built once both are in
        j->needsBuild_ = false;
        btRigidBody& a = *self->body_;
        btRigidBody& b = other ? *other->body_ : btTypedConstraint::getFixedBody();
        // Pivot and axis in each body's centre-of-mass frame.
        const Vector3 worldPivot = self->transform().TransformPoint(j->anchor_);
        const Vector3 worldAxis = (self->transform().rotation() * j->axis_).Normalized();
        btTransform ta = a.getCenterOfMassTransform().inverse();
        btTransform tb = other ? b.getCenterOfMassTransform().inverse() : btTransform::getIdentity();
        btVector3 pivotA = ta * ToBt(worldPivot), pivotB = tb * ToBt(worldPivot);
        if (j->type_ == JointType::Hinge) {
            // A direction takes the rotation part alone; the full transform would add the body's
            // position to it.
            btVector3 axisA = ta.getBasis() * ToBt(worldAxis), axisB = tb.getBasis() * ToBt(worldAxis);
            auto hinge = std::make_unique<btHingeConstraint>(a, b, pivotA, pivotB, axisA, axisB);
            const float deg = SIMD_PI / 180.0f;
            // Equal or reversed angles leave the hinge free to turn. From -90 to 90 degrees the
            // limits become about -1.571 to 1.571 radians.
            if (j->maxAngle_ > j->minAngle_) hinge->setLimit(j->minAngle_ * deg, j->maxAngle_ * deg);
            j->constraint_ = std::move(hinge);
        } else {
            // Both frames describe the same world pose, at the pivot with no rotation, so the
            // constraint holds the bodies as they stand relative to each other now.
            btTransform fa = ta * btTransform(btQuaternion::getIdentity(), ToBt(worldPivot));
            btTransform fb = tb * btTransform(btQuaternion::getIdentity(), ToBt(worldPivot));
            j->constraint_ = std::make_unique<btFixedConstraint>(a, b, fa, fb);
        }
        // Bullet compares an impulse, so the force is multiplied by the step time: a force of 500
        // at a step of 0.02 breaks at an impulse of 10. An infinite force leaves Bullet's default
        // threshold in place.
        if (std::isfinite(j->breakForce_))
            j->constraint_->setBreakingImpulseThreshold(j->breakForce_ * engine_->time().fixedDeltaTime);
        // The last argument turns off collisions between the two linked bodies, which often
        // overlap at the joint.
        world_->addConstraint(j->constraint_.get(), true);
    }
}

// Carries moves made by code into Bullet. Colliders with an object of their own are handled first,
// then bodies; a collider inside a compound moves with its body and is skipped.
void PhysicsWorld::PushTransforms() {
    for (Collider* c : colliders_) {
        if (!c->object_) continue;
        Transform& t = c->transform();
        // Scenery that nothing moved since the last look is skipped without working out its pose.
        if (c->pushed_ && c->pushedRevision_ == t.poseRevision()) continue;
        Vector3 p = t.TransformPoint(c->center_);
        // Remembered even if the pose turns out to be the same, so a revision that changed nothing
        // is looked into once.
        c->pushedRevision_ = t.poseRevision();
        c->pushed_ = true;
        Quaternion q = t.rotation();
        Quaternion cached{c->cachedRot_[0], c->cachedRot_[1], c->cachedRot_[2], c->cachedRot_[3]};
        if (Near(p, c->cachedPos_) && Near(q, cached)) continue;
        c->cachedPos_ = p;
        c->cachedRot_[0] = q.x, c->cachedRot_[1] = q.y, c->cachedRot_[2] = q.z, c->cachedRot_[3] = q.w;
        c->object_->setWorldTransform(ToBt(p, q));
        // A resting object's bounds are not refreshed by the step, so without this the broadphase
        // would go on looking for it in the old place.
        world_->updateSingleAabb(c->object_.get());
        // A fixed trigger that moved needs an awake step again to find bodies that sleep where it
        // now stands.
        if (c->isTrigger_ && !c->triggerOwner_) WakeTrigger(c);
    }
    for (Rigidbody* b : bodies_) {
        if (!b->inWorld_) continue;
        Transform& t = b->transform();
        Vector3 p = t.position();
        Quaternion q = t.rotation();
        // The written pose is what the last push, pull or rebuild left behind, so a difference
        // means that code moved the transform since.
        if (Near(p, b->writtenPos_) && Near(q, b->writtenRot_)) continue;
        btTransform pose = ToBt(p + q * b->centerOfMass_, q);
        if (b->isKinematic_) {
            // The motion state alone is set, so Bullet sees the distance travelled and gives the
            // body a velocity: 0.1 units in a step of 0.02 makes 5 units per second, with which it
            // pushes what it meets.
            b->motion_->setWorldTransform(pose);
        } else {
            // Code moved a simulated body: teleport it, keeping its velocity.
            b->body_->setCenterOfMassTransform(pose);
            b->body_->setInterpolationWorldTransform(pose);
            b->body_->activate(true);
        }
        b->writtenPos_ = p;
        b->writtenRot_ = q;
    }
}

// The opposite of PushTransforms, for awake simulated bodies. Kinematic ones are led by their
// transform, and a sleeping one has not moved.
void PhysicsWorld::PullTransforms() {
    for (Rigidbody* b : bodies_) {
        if (!b->inWorld_ || b->isKinematic_ || !b->body_->isActive()) continue;
        const btTransform& pose = b->body_->getCenterOfMassTransform();
        Quaternion q = FromBt(pose.getRotation());
        // Goes from the centre of mass back to the transform's position: a pose at (10,-1,0),
        // unrotated, with centerOfMass_ (0,-1,0) gives (10,0,0).
        Vector3 p = FromBt(pose.getOrigin()) - q * b->centerOfMass_;
        b->transform().SetPositionAndRotation(p, q);
        // Read back what the transform holds, so the next push does not take rounding for a teleport.
        b->writtenPos_ = b->transform().position();
        b->writtenRot_ = b->transform().rotation();
    }
}

// One fixed step: sync, pre-step callbacks, simulation, transforms, post-step callbacks, broken
// joints, contact callbacks. Post-step callbacks thus already see the new transforms.
void PhysicsWorld::Step(float dt) {
    // A callback may release the last outside owner; this reference keeps the world alive until
    // the step ends.
    auto keepAlive = shared_from_this();
    Sync();
    // Contact reports need the speeds before the solver changes them, as a body stopped by a wall
    // has none left afterwards. They are read before the pre-step callbacks, so velocity changes
    // made there do not show.
    for (Rigidbody* b : bodies_)
        if (b->inWorld_) b->preStepVelocity_ = b->isKinematic_ ? Vector3::zero() : b->velocity();
    // The list is copied because a callback may add or remove entries. One removed during the loop
    // still runs in this step, and one added waits for the next.
    auto pre = preStep_;
    for (auto& [token, fn] : pre) fn(dt);
    // With zero substeps Bullet advances once by exactly dt, without collecting leftover time or
    // interpolating poses.
    world_->stepSimulation(dt, 0, dt);
    ++stepCount_;
    for (Collider* c : wakingTriggers_)
        if (c->object_) c->object_->setActivationState(ISLAND_SLEEPING);
    wakingTriggers_.clear();
    PullTransforms();
    auto post = postStep_;
    for (auto& [token, fn] : post) fn(dt);

    // Broken joints are reported here, after Bullet is done.
    std::vector<Handle<Joint>> broke;
    for (Joint* j : joints_) {
        // Bullet disables a constraint whose impulse passed the threshold, and that is how a break
        // is recognised.
        if (j->constraint_ && !j->constraint_->isEnabled()) {
            world_->removeConstraint(j->constraint_.get());
            j->constraint_.reset();
            j->broken_ = true;
        }
        if (j->broken_ && !j->breakReported_) {
            j->breakReported_ = true;
            broke.push_back(j);
        }
    }
    for (auto& h : broke)
        if (Joint* j = h.get(); j && j->onBreak) Guard([&] { j->onBreak(*j); });

    // This step's pairs become the latest ones before any callback runs; the last step's are kept aside
    // for the exits (no copy of either).
    std::swap(lastPairs_, pairs_);
    CollectPairs(pairs_);
    // A callback may step nothing, but it may ask for the pair count or query the world: both buffers stay
    // as they are until every callback ran.
    for (std::size_t i = 0; i < pairs_.size; ++i) {
        const PairRecord& rec = pairs_.records[i];
        Deliver(rec, lastPairs_.Find(rec.key) ? Phase::Stay : Phase::Enter);
    }
    for (std::size_t i = 0; i < lastPairs_.size; ++i) {
        const PairRecord& rec = lastPairs_.records[i];
        if (!pairs_.Find(rec.key)) Deliver(rec, Phase::Exit);
    }
}

// Hands out the next record, reusing an old one where possible so that its point vector keeps its
// memory. The key is not reset, so the caller must set it. A later Add may move the records, so
// CollectPairs holds on to just the newest one.
PhysicsWorld::PairRecord& PhysicsWorld::PairBuffer::Add() {
    if (size == records.size()) records.emplace_back();
    PairRecord& rec = records[size++];
    rec.colliderA.reset();
    rec.colliderB.reset();
    rec.bodyA.reset();
    rec.bodyB.reset();
    rec.trigger = false;
    rec.impulseOnA = Vector3::zero();
    rec.relativeVelocityA = Vector3::zero();
    rec.pointsOnA.clear();
    return rec;
}

// Orders the records by key and folds those with equal keys into one. Find depends on this order.
void PhysicsWorld::PairBuffer::SortAndMerge() {
    auto begin = records.begin(), end = records.begin() + static_cast<std::ptrdiff_t>(size);
    // Stable, so a pair's points keep the manifolds' order.
    std::stable_sort(begin, end, [](const PairRecord& a, const PairRecord& b) { return a.key < b.key; });
    std::size_t out = 0;
    for (std::size_t i = 0; i < size; ++i) {
        // Sorted keys A, A, B: the second A adds its impulse and points to slot 0, B moves to slot
        // 1, and size becomes 2. The other fields stay those of the pair's first record.
        if (out > 0 && records[out - 1].key == records[i].key) {
            PairRecord& into = records[out - 1];
            into.impulseOnA += records[i].impulseOnA;
            into.pointsOnA.insert(into.pointsOnA.end(), records[i].pointsOnA.begin(),
                                  records[i].pointsOnA.end());
            continue;
        }
        // A swap rather than an overwrite, so the record left behind keeps its vectors for reuse
        // by Add.
        if (out != i) std::swap(records[out], records[i]);
        ++out;
    }
    size = out;
}

// Binary search over the part in use, valid after SortAndMerge. Records past size are leftovers
// and are not looked at.
const PhysicsWorld::PairRecord* PhysicsWorld::PairBuffer::Find(const PairKey& key) const {
    auto end = records.begin() + static_cast<std::ptrdiff_t>(size);
    auto it = std::lower_bound(records.begin(), end, key,
                               [](const PairRecord& r, const PairKey& k) { return r.key < k; });
    return it != end && it->key == key ? &*it : nullptr;
}

// Turns Bullet's manifolds into one record per touching pair, with impulse, velocity and points
// seen from side A.
void PhysicsWorld::CollectPairs(PairBuffer& out) {
    out.size = 0;
    const int manifolds = dispatcher_->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* man = dispatcher_->getManifoldByIndexInternal(m);
        const int n = man->getNumContacts();
        // Bullet keeps a manifold while the bounds overlap, even if the shapes do not touch.
        if (n == 0) continue;
        const btCollisionObject* o0 = man->getBody0();
        const btCollisionObject* o1 = man->getBody1();
        Info i0 = InfoOf(o0), i1 = InfoOf(o1);
        if (!i0.body && !i0.standalone) continue;
        if (!i1.body && !i1.standalone) continue;
        // The manifold's record: one per manifold here, merged per pair once all are in.
        PairRecord* rec = nullptr;
        for (int k = 0; k < n; ++k) {
            const btManifoldPoint& pt = man->getContactPoint(k);
            // A point 0.02 apart without impulse is dropped; the same point with an impulse
            // counts, as the solver did act on it. Triggers get no impulse, so for them distance
            // alone decides.
            if (pt.getDistance() > kTouchDistance && pt.getAppliedImpulse() <= 0) continue;
            Collider* c0 = ColliderOf(o0, pt.m_index0);
            Collider* c1 = ColliderOf(o1, pt.m_index1);
            if (!c0 || !c1) continue;
            // Pairing looked at the body's layer; here each touching collider's own layer is
            // checked, so a child on another layer can be left out.
            if (!CollisionMatrix::LayersCollide(c0->gameObject().layer(), c1->gameObject().layer())) continue;
            // A compound body is one party however many of its colliders touch; triggers are their own.
            std::uint64_t e0 = i0.standalone ? c0->InstanceId() : i0.body->InstanceId();
            std::uint64_t e1 = i1.standalone ? c1->InstanceId() : i1.body->InstanceId();
            // The smaller id becomes side A, so a pair has one key whichever way round Bullet
            // lists it. With ids 42 and 17 the sides are swapped and the key is {17, 42}.
            const bool swap = e1 < e0;
            PairKey key = swap ? PairKey{e1, e0} : PairKey{e0, e1};
            if (rec && rec->key != key) rec = nullptr;  // another child pair of two compounds
            if (!rec) {
                rec = &out.Add();
                rec->key = key;
                rec->colliderA = swap ? c1 : c0;
                rec->colliderB = swap ? c0 : c1;
                Rigidbody* b0 = c0->attachedRigidbody();
                Rigidbody* b1 = c1->attachedRigidbody();
                rec->bodyA = swap ? b1 : b0;
                rec->bodyB = swap ? b0 : b1;
                rec->trigger = c0->isTrigger() || c1->isTrigger();
                // A side without a body counts as standing still. The result is A's velocity minus
                // B's: A at (5,0,0) against a wall gives (5,0,0).
                Vector3 v0 = b0 ? b0->preStepVelocity_ : Vector3::zero();
                Vector3 v1 = b1 ? b1->preStepVelocity_ : Vector3::zero();
                rec->relativeVelocityA = swap ? v1 - v0 : v0 - v1;
            }
            // Bullet's normal points from body 1 to body 0; the solver pushes body 0 along it.
            btVector3 imp = pt.m_normalWorldOnB * pt.getAppliedImpulse() +
                            pt.m_lateralFrictionDir1 * pt.m_appliedImpulseLateral1 +
                            pt.m_lateralFrictionDir2 * pt.m_appliedImpulseLateral2;
            Vector3 onBody0 = FromBt(imp);
            Vector3 normal0 = FromBt(pt.m_normalWorldOnB);
            // The impulse and normal are those for body 0, so they change sign when body 0 is side
            // B.
            rec->impulseOnA += swap ? -onBody0 : onBody0;
            rec->pointsOnA.push_back({FromBt(swap ? pt.getPositionWorldOnB() : pt.getPositionWorldOnA()),
                                      swap ? -normal0 : normal0, pt.getDistance()});
        }
    }
    out.SortAndMerge();
}

namespace {

// The phase picks the column, so 0, 1 and 2 must stand for enter, stay and exit; Deliver casts
// Phase to get it.
ComponentCallbacks::Contact KindOf(bool trigger, int phase) {
    using C = ComponentCallbacks::Contact;
    static constexpr C kinds[2][3] = {{C::CollisionEnter, C::CollisionStay, C::CollisionExit},
                                      {C::TriggerEnter, C::TriggerStay, C::TriggerExit}};
    return kinds[trigger ? 1 : 0][phase];
}

// The components that hear of a contact of this kind on one side: the collider's object's, and the body's
// object's when the collider sits on a child. Components known to leave the callback empty are left out.
std::vector<Handle<Component>> Receivers(Collider* self, Rigidbody* selfBody,
                                         ComponentCallbacks::Contact kind) {
    // Gathered as handles before any callback runs, since a callback may destroy components
    // further down the list.
    std::vector<Handle<Component>> receivers;
    auto take = [&](Component* c) {
        if (ComponentCallbacks::Hears(*c, kind)) receivers.emplace_back(c);
    };
    self->gameObject().VisitComponents(take);
    // The comparison of the two objects keeps components from hearing the same contact twice when
    // body and collider share one.
    if (selfBody && IsAlive(selfBody) && &selfBody->gameObject() != &self->gameObject())
        selfBody->gameObject().VisitComponents(take);
    return receivers;
}

}  // namespace

// Reports one pair to both sides, A first. Since A's callbacks may destroy anything, the colliders
// are checked again before B's turn.
void PhysicsWorld::Deliver(const PairRecord& rec, Phase phase) {
    Collider* a = rec.colliderA.get();
    Collider* b = rec.colliderB.get();
    // A pair ends silently when either side left the world (disabled, removed or destroyed).
    if (!a || !b || !a->world_ || !b->world_) return;
    Rigidbody* ba = rec.bodyA.get();
    Rigidbody* bb = rec.bodyB.get();
    const auto kind = KindOf(rec.trigger, static_cast<int>(phase));
    if (rec.trigger) {
        DeliverSide(Receivers(a, ba, kind), b, true, phase, nullptr);
        if (IsAlive(a) && IsAlive(b)) DeliverSide(Receivers(b, bb, kind), a, true, phase, nullptr);
        return;
    }
    // Each side's report is made only when someone on that side listens: most pairs (cars on the ground)
    // have no listener at all.
    const Vector3 impulse = phase == Phase::Exit ? Vector3::zero() : rec.impulseOnA;
    if (auto receivers = Receivers(a, ba, kind); !receivers.empty()) {
        Collision forA;
        forA.collider = b;
        forA.rigidbody = bb;
        forA.impulse = impulse;
        forA.relativeVelocity = rec.relativeVelocityA;
        if (phase != Phase::Exit) forA.contacts = rec.pointsOnA;
        DeliverSide(std::move(receivers), b, false, phase, &forA);
    }
    if (!IsAlive(a) || !IsAlive(b)) return;
    if (auto receivers = Receivers(b, bb, kind); !receivers.empty()) {
        Collision forB;
        forB.collider = a;
        // A's callbacks may have destroyed its body while the collider survived, so the body is
        // checked separately.
        forB.rigidbody = IsAlive(ba) ? ba : nullptr;
        forB.impulse = -impulse;
        forB.relativeVelocity = -rec.relativeVelocityA;
        // B's report uses the same points with the normals turned round; the separation is the
        // same from both sides.
        if (phase != Phase::Exit)
            for (const ContactPoint& p : rec.pointsOnA)
                forB.contacts.push_back({p.point, -p.normal, p.separation});
        DeliverSide(std::move(receivers), a, false, phase, &forB);
    }
}

// Calls the receivers in turn. The collision is null for triggers and must be set otherwise.
// Destroyed or disabled receivers are passed over.
void PhysicsWorld::DeliverSide(std::vector<Handle<Component>> receivers, Collider* other, bool trigger,
                               Phase phase, const Collision* collision) {
    Handle<Collider> otherHandle(other);
    for (auto& h : receivers) {
        Component* c = h.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        // Looked up again for each receiver: if an earlier one destroyed the other collider, the
        // rest hear nothing.
        Collider* o = otherHandle.get();
        if (!o) return;
        Guard([&] {
            if (trigger) {
                if (phase == Phase::Enter) ComponentCallbacks::TriggerEnter(*c, *o);
                if (phase == Phase::Stay) ComponentCallbacks::TriggerStay(*c, *o);
                if (phase == Phase::Exit) ComponentCallbacks::TriggerExit(*c, *o);
            } else {
                if (phase == Phase::Enter) ComponentCallbacks::CollisionEnter(*c, *collision);
                if (phase == Phase::Stay) ComponentCallbacks::CollisionStay(*c, *collision);
                if (phase == Phase::Exit) ComponentCallbacks::CollisionExit(*c, *collision);
            }
        });
    }
}

// Pre-step and post-step callbacks draw tokens from one counter, so a token from one list matches
// nothing in the other. Removing an unknown token does nothing.
EventToken PhysicsWorld::AddPreStep(std::function<void(float)> fn) {
    preStep_.emplace_back(++nextToken_, std::move(fn));
    return nextToken_;
}

void PhysicsWorld::RemovePreStep(EventToken token) {
    std::erase_if(preStep_, [&](auto& p) { return p.first == token; });
}

EventToken PhysicsWorld::AddPostStep(std::function<void(float)> fn) {
    postStep_.emplace_back(++nextToken_, std::move(fn));
    return nextToken_;
}

void PhysicsWorld::RemovePostStep(EventToken token) {
    std::erase_if(postStep_, [&](auto& p) { return p.first == token; });
}

// For a trigger this is the body it rides on; for static colliders it is null.
Rigidbody* PhysicsWorld::BodyOf(const btCollisionObject* o) {
    Info i = InfoOf(o);
    return i.body;
}

// Finds the collider behind a contact or ray hit. The child index works because RebuildBody adds
// compound children in attached_ order. A standalone object ignores it, which matters for meshes,
// where Bullet gives a triangle number instead.
Collider* PhysicsWorld::ColliderOf(const btCollisionObject* o, int childIndex) {
    if (!o) return nullptr;
    if (o->getUserIndex() == kColliderTag) return static_cast<Collider*>(o->getUserPointer());
    if (o->getUserIndex() != kBodyTag) return nullptr;
    auto* b = static_cast<Rigidbody*>(o->getUserPointer());
    if (b->attached_.empty()) return nullptr;
    if (childIndex >= 0 && childIndex < static_cast<int>(b->attached_.size()))
        return b->attached_[childIndex];
    // An index outside the list, such as the -1 of a hit without child information, falls back to
    // the first collider.
    return b->attached_.front();
}

btRigidBody* PhysicsWorld::SupportBodyOf(const btCollisionObject* o) {
    if (auto* rb = const_cast<btRigidBody*>(btRigidBody::upcast(o))) return rb;
    // Bullet's own fixed body resets its mass on every call; ours is made massless once, and wheels only
    // read it (an impulse on a massless body changes nothing).
    static btRigidBody fixed(0, nullptr, nullptr);
    return &fixed;
}

// Decides whether a ray may hit an object. The ignored body's triggers are left out along with it,
// and detectCollisions plays no part here.
bool PhysicsWorld::QueryAccepts(const btCollisionObject* o, std::uint32_t layerMask, bool hitTriggers,
                                const Rigidbody* ignore) {
    Info i = InfoOf(o);
    if (!i.body && !i.standalone) return false;
    if (i.trigger && !hitTriggers) return false;
    if (ignore && i.body == ignore) return false;
    // The range is checked before the shift, which is undefined for 32 and above. Layer 3 tests
    // bit 8 of the mask.
    if (i.layer < 0 || i.layer >= 32 || (layerMask & (1u << i.layer)) == 0) return false;
    return true;
}

// Decides whether two objects may become a broadphase pair. A simulated body meets static,
// kinematic and simulated solids; two solids that are both static or kinematic do not meet; a
// trigger meets solids as long as a body is involved on either side.
bool PhysicsWorld::ShouldPair(const btCollisionObject* a, const btCollisionObject* b) {
    Info ia = InfoOf(a), ib = InfoOf(b);
    if ((!ia.body && !ia.standalone) || (!ib.body && !ib.standalone)) return false;
    if (!ia.detects || !ib.detects) return false;
    if (ia.body && ia.body == ib.body) return false;  // a body never touches itself or its own triggers
    if (!ia.body && !ib.body) return false;           // two static things never meet
    if (ia.trigger && ib.trigger) return false;
    if (!ia.trigger && !ib.trigger && !ia.dynamic && !ib.dynamic) return false;
    // A body held off the grounds meets no static triangle mesh (nor a solid one riding on nothing).
    auto ground = [](const Info& i) {
        return i.standalone && !i.body && !i.trigger && i.standalone->IsTriangleMesh();
    };
    // The standalone test limits this to the body's solid shapes: a trigger riding on it still
    // meets the mesh.
    if ((ground(ia) && ib.body && !ib.meshContacts && !ib.standalone) ||
        (ground(ib) && ia.body && !ia.meshContacts && !ia.standalone))
        return false;
    return CollisionMatrix::LayersCollide(ia.layer, ib.layer);
}

namespace {

struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
    ClosestRay(const btVector3& from, const btVector3& to, std::uint32_t mask, bool triggers,
               const Rigidbody* ignore)
        : ClosestRayResultCallback(from, to), mask_(mask), triggers_(triggers), ignore_(ignore) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return PhysicsWorld::QueryAccepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask_,
                                          triggers_, ignore_);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        // For a compound Bullet puts the child's number into the triangle field. It reports just
        // hits nearer than the best so far, so the number kept last belongs to the hit the base
        // class keeps.
        child_ = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
    }
    std::uint32_t mask_;
    bool triggers_;
    const Rigidbody* ignore_;
    int child_ = -1;
};

struct AllRays : btCollisionWorld::AllHitsRayResultCallback {
    AllRays(const btVector3& from, const btVector3& to, std::uint32_t mask, bool triggers)
        : AllHitsRayResultCallback(from, to), mask_(mask), triggers_(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return PhysicsWorld::QueryAccepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask_,
                                          triggers_, nullptr);
    }
    std::uint32_t mask_;
    bool triggers_;
};

}  // namespace

// Finds the nearest hit. A zero direction or a distance of zero or less hits nothing, and hit may
// be null when just the answer counts.
bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                           RaycastHit* hit, std::uint32_t layerMask, QueryTriggerInteraction triggers,
                           const Rigidbody* ignore) {
    // Colliders registered or moved since the last step are brought into Bullet first, so the ray
    // can find them.
    Sync();
    Vector3 dir = direction.Normalized();
    if (dir.SqrMagnitude() == 0 || maxDistance <= 0) return false;
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
    ClosestRay cb(from, to, layerMask, triggers == QueryTriggerInteraction::Collide, ignore);
    // Selects Bullet's GJK-based ray test for convex shapes in place of its default one.
    cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    world_->rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    if (hit) {
        hit->point = FromBt(cb.m_hitPointWorld);
        hit->normal = FromBt(cb.m_hitNormalWorld).Normalized();
        // Bullet gives the hit as a fraction of the ray: 0.2 of a maxDistance of 50 is a distance
        // of 10. This holds because dir has length 1.
        hit->distance = cb.m_closestHitFraction * maxDistance;
        hit->collider = ColliderOf(cb.m_collisionObject, cb.child_);
        hit->rigidbody = hit->collider ? hit->collider->attachedRigidbody() : BodyOf(cb.m_collisionObject);
    }
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, std::uint32_t layerMask,
                                                 QueryTriggerInteraction triggers) {
    Sync();
    std::vector<RaycastHit> hits;
    Vector3 dir = direction.Normalized();
    if (dir.SqrMagnitude() == 0 || maxDistance <= 0) return hits;
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * maxDistance);
    AllRays cb(from, to, layerMask, triggers == QueryTriggerInteraction::Collide);
    cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    world_->rayTest(from, to, cb);
    for (int i = 0; i < cb.m_collisionObjects.size(); ++i) {
        RaycastHit h;
        h.point = FromBt(cb.m_hitPointWorld[i]);
        h.normal = FromBt(cb.m_hitNormalWorld[i]).Normalized();
        h.distance = cb.m_hitFractions[i] * maxDistance;
        h.collider = ColliderOf(cb.m_collisionObjects[i], -1);
        h.rigidbody = h.collider ? h.collider->attachedRigidbody() : BodyOf(cb.m_collisionObjects[i]);
        hits.push_back(h);
    }
    // Bullet reports hits in the order it visits objects, so they are sorted with the nearest
    // first.
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

}  // namespace engine
