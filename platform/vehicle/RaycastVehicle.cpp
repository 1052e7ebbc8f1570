/*
 * Drives a car body on Bullet's ray-cast vehicle, keeping its own copy of the wheels and their
 * commands so that the Bullet objects can be thrown away and made again. Setters write to the
 * stored command first and to Bullet only if a vehicle exists. Refresh, run before a step,
 * replaces a stale vehicle and replays those commands; ReadBack, run after it, copies contact,
 * slip and speed into the wheel components. wheels_, commands_ and centres_ are parallel lists,
 * and Bullet numbers its wheels in the same order.
 */
#include "platform/vehicle/RaycastVehicle.h"

#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "platform/engine/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/CollisionMatrix.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/WheelCollider.h"

namespace engine {

using bullet::FromBt;
using bullet::ToBt;

namespace {

constexpr float kDeg = SIMD_PI / 180.0f;

// Wheel rays: closest solid hit that is not the car itself, on the layers the car collides with.
class WheelRaycaster : public btVehicleRaycaster {
  public:
    WheelRaycaster(btDynamicsWorld* world, const Rigidbody* self, std::uint32_t mask)
        : world_(world), self_(self), mask_(mask) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        struct Callback : btCollisionWorld::ClosestRayResultCallback {
            Callback(const btVector3& f, const btVector3& t, const Rigidbody* s, std::uint32_t m)
                : ClosestRayResultCallback(f, t), self(s), mask(m) {}
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                // Every wheel ray starts inside its own chassis' bounds: the cheapest test first.
                if (o->getUserPointer() == self || !o->hasContactResponse()) return false;
                return PhysicsWorld::QueryAccepts(o, mask, false, self);
            }
            const Rigidbody* self;
            std::uint32_t mask;
        } cb(from, to, self_, mask_);
        // The GJK cast stays exact against large boxes, where the default cast drifts by centimetres.
        cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        world_->rayTest(from, to, cb);
        if (!cb.hasHit()) return nullptr;
        result.m_hitPointInWorld = cb.m_hitPointWorld;
        result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
        result.m_distFraction = cb.m_closestHitFraction;
        // Bullet takes a non-null result as ground under the wheel and null as a wheel in the air.
        return PhysicsWorld::SupportBodyOf(cb.m_collisionObject);
    }

  private:
    btDynamicsWorld* world_;
    const Rigidbody* self_;
    std::uint32_t mask_;
};

}  // namespace

RaycastVehicle::RaycastVehicle(Rigidbody& chassis, const std::vector<WheelCollider*>& wheels)
    : chassis_(&chassis) {
    Rebuild(wheels);
}

RaycastVehicle::~RaycastVehicle() {
    Teardown();
}

// Comparing the body's address is not enough, since the same body can get a new centre of mass or
// shape; the revision catches that.
bool RaycastVehicle::valid() const {
    Rigidbody* rb = chassis_.get();
    if (!vehicle_ || !rb || rb->bulletBody() != chassisBody_ || rb->bodyRevision() != chassisRevision_)
        return false;
    for (const Handle<WheelCollider>& w : wheels_)
        if (!w) return false;
    return true;
}

// A chassis without a body leaves the vehicle torn down, but wheels and commands stay stored for a
// later call.
bool RaycastVehicle::Refresh() {
    if (valid()) return true;
    Teardown();
    Rigidbody* rb = chassis_.get();
    if (!rb || !rb->bulletBody()) return false;
    std::vector<WheelCollider*> live;
    for (const Handle<WheelCollider>& w : wheels_)
        if (WheelCollider* wc = w.get()) live.push_back(wc);
    // Build dereferences each wheel, so dead entries have to go first; Rebuild also moves the
    // surviving commands to their new indices.
    if (live.size() != wheels_.size()) Rebuild(live);
    Build();
    return true;
}

// Commands follow the wheel, not the index: taking B out of A, B, C moves C from index 2 to 1 with
// its drive, brake, steering and grip. A wheel not in the old list starts with default commands,
// and null entries are skipped. No Bullet vehicle exists afterwards until Refresh builds one.
void RaycastVehicle::Rebuild(const std::vector<WheelCollider*>& wheels) {
    Teardown();
    std::vector<Handle<WheelCollider>> kept;
    std::vector<Command> commands;
    kept.reserve(wheels.size());
    commands.reserve(wheels.size());
    for (WheelCollider* w : wheels) {
        if (!w) continue;
        Command c;
        for (std::size_t i = 0; i < wheels_.size(); ++i)
            if (wheels_[i] == w) c = commands_[i];
        kept.emplace_back(w);
        commands.push_back(c);
    }
    wheels_ = std::move(kept);
    commands_ = std::move(commands);
    centres_.clear();
    Rigidbody* rb = chassis_.get();
    for (const Handle<WheelCollider>& w : wheels_)
        centres_.push_back(rb ? rb->transform().InverseTransformPoint(w->transform().position()) : Vector3());
}

// The world holds a plain pointer to the action, so it is removed before the vehicle is freed; the
// vehicle in turn uses the raycaster and goes before it.
void RaycastVehicle::Teardown() {
    if (vehicle_ && world_) world_->bullet()->removeAction(vehicle_.get());
    vehicle_.reset();
    raycaster_.reset();
    world_.reset();
    chassisBody_ = nullptr;
}

void RaycastVehicle::Build() {
    Rigidbody* rb = chassis_.get();
    if (!rb || !rb->bulletBody()) return;
    world_ = PhysicsWorld::Acquire(rb->gameObject().engine());
    btRigidBody* body = rb->bulletBody();
    // Wheel impulses do not wake a sleeping body, so the chassis is kept from falling asleep.
    body->setActivationState(DISABLE_DEACTIVATION);
    raycaster_ = std::make_unique<WheelRaycaster>(world_->bullet(), rb,
                                                  CollisionMatrix::CollisionMaskOf(rb->gameObject().layer()));
    btRaycastVehicle::btVehicleTuning tuning;
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning, body, raycaster_.get());
    // Right is +X, up is +Y and forward is +Z, as in the engine.
    vehicle_->setCoordinateSystem(0, 1, 2);
    // Mounts in the frame of Bullet's body, which the sync just brought up to date.
    const btTransform frame = body->getCenterOfMassTransform().inverse();
    for (std::size_t i = 0; i < wheels_.size(); ++i) {
        WheelCollider* w = wheels_[i].get();
        const Command& c = commands_[i];
        // The wheel's object marks its centre at rest; the suspension starts above it by its travel.
        Vector3 centre = FromBt(frame * ToBt(w->transform().position()));
        // Bullet measures the suspension down from this point: with a travel of 0.2 and a centre
        // at height 0.3 the mount is at 0.5, and the rest length brings the wheel back to 0.3.
        Vector3 hardPoint = centre + Vector3(0, w->suspensionDistance, 0);
        btRaycastVehicle::btVehicleTuning t;
        t.m_suspensionStiffness = w->suspensionStiffness;
        // Critical damping for a unit mass: a stiffness of 35 gives about 11.8, so ratios of 0.35
        // and 0.45 become about 4.1 and 5.3.
        const float critical = 2.0f * std::sqrt(w->suspensionStiffness);
        t.m_suspensionCompression = w->dampingCompression * critical;
        t.m_suspensionDamping = w->dampingRelaxation * critical;
        t.m_maxSuspensionTravelCm = w->suspensionDistance * 100.0f * 2.0f;
        t.m_frictionSlip = c.grip >= 0 ? c.grip : w->grip;
        t.m_maxSuspensionForce = rb->mass() * 9.81f * 6.0f;
        btWheelInfo& info = vehicle_->addWheel(ToBt(hardPoint), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                               w->suspensionDistance, w->radius, t, w->canSteer);
        info.m_rollInfluence = w->rollInfluence;
        const int idx = static_cast<int>(i);
        vehicle_->applyEngineForce(c.drive, idx);
        vehicle_->setBrake(c.brake, idx);
        vehicle_->setSteeringValue(c.steer * kDeg, idx);
        w->detached_ = false;
    }
    world_->bullet()->addAction(vehicle_.get());
    chassisBody_ = body;
    chassisRevision_ = rb->bodyRevision();
}

void RaycastVehicle::SetDriveForce(int i, float f) {
    if (i < 0 || i >= wheelCount()) return;
    commands_[i].drive = f;
    if (vehicle_) vehicle_->applyEngineForce(f, i);
}

// The stored value is already an impulse: 3000 N over a 0.02 s step is 60. A different step length
// needs a new call.
void RaycastVehicle::SetBrake(int i, float f, float step) {
    if (i < 0 || i >= wheelCount()) return;
    commands_[i].brake = f * step;
    if (vehicle_) vehicle_->setBrake(f * step, i);
}

void RaycastVehicle::SetSteering(int i, float deg) {
    if (i < 0 || i >= wheelCount()) return;
    commands_[i].steer = deg;
    // With this axle a positive value turns right, as the engine's positive steering does.
    if (vehicle_) vehicle_->setSteeringValue(deg * kDeg, i);
    if (WheelCollider* w = wheel(i)) w->steerAngle_ = deg;
}

void RaycastVehicle::SetGrip(int i, float grip) {
    if (i < 0 || i >= wheelCount()) return;
    commands_[i].grip = grip;
    if (vehicle_) vehicle_->getWheelInfo(i).m_frictionSlip = grip;
}

void RaycastVehicle::ReadBack() {
    if (!vehicle_) return;
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
        const btWheelInfo& info = vehicle_->getWheelInfo(i);
        WheelCollider* w = wheel(i);
        if (!w) continue;
        w->grounded_ = info.m_raycastInfo.m_isInContact;
        w->hitPoint_ = FromBt(info.m_raycastInfo.m_contactPointWS);
        // m_skidInfo is 1 at full grip and falls as the tyre slides, so it is turned round; a
        // wheel in the air reports 0.
        w->slip_ = w->grounded_ ? 1.0f - info.m_skidInfo : 0.0f;
        // Radians per step become turns per minute for a step of 0.02 s: 0.628 is a tenth of a
        // turn, which gives 300 rpm.
        w->rpm_ = info.m_deltaRotation / (2 * SIMD_PI) * 60.0f / 0.02f;
    }
}

// Negative while rolling backwards; sideways sliding adds nothing.
float RaycastVehicle::forwardSpeed() const {
    Rigidbody* rb = chassis_.get();
    if (!rb) return 0;
    return Vector3::Dot(rb->velocity(), rb->transform().forward());
}

}  // namespace engine
