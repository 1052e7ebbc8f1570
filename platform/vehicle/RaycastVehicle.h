#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Vector3.h"

class btRaycastVehicle;
class btVehicleRaycaster;

namespace engine {

class Rigidbody;
class WheelCollider;
class PhysicsWorld;

// Our wrapper over Bullet's ray-cast vehicle: a chassis body and its wheels. The wheel rays skip
// triggers and the car's own body, so trigger volumes over the road never hold a wheel up. Wheel commands
// (drive force, brake, steering, grip) are set before a physics step and kept across a rebuild; wheel
// states are read after it. The wheel mounts live in the chassis body's frame, so Bullet's side is built
// by Refresh, right after the world's sync has brought the body up to date (centre of mass, shape, pose),
// and built again whenever that frame has changed since.
class RaycastVehicle {
  public:
    RaycastVehicle(Rigidbody& chassis, const std::vector<WheelCollider*>& wheels);
    ~RaycastVehicle();
    RaycastVehicle(const RaycastVehicle&) = delete;
    RaycastVehicle& operator=(const RaycastVehicle&) = delete;

    // True while the vehicle matches its chassis: the same Bullet body in the same frame (centre of mass,
    // shape, mass) it was built on, and every wheel still there.
    bool valid() const;
    // Builds Bullet's side when it is missing or stale (wheels that were destroyed are dropped); called
    // from the world's pre-step, after its sync. False when the chassis has no body to build on.
    bool Refresh();
    // Changes the wheels (one added or taken off); built at the next refresh. A wheel that stays keeps its
    // commands.
    void Rebuild(const std::vector<WheelCollider*>& wheels);
    // The wheels, in command order. An entry may be null once its wheel was destroyed (valid() is false).
    int wheelCount() const { return static_cast<int>(wheels_.size()); }
    WheelCollider* wheel(int i) const { return wheels_[static_cast<std::size_t>(i)].get(); }
    // Where wheel i's centre sits in the car object's own frame (taken when the wheels were set).
    const Vector3& wheelCentre(int i) const { return centres_[static_cast<std::size_t>(i)]; }

    // Commands for the next step, per wheel index.
    void SetDriveForce(int wheel, float newtons);
    // Bullet caps a braked wheel's impulse per step, so the force is given with the step length.
    void SetBrake(int wheel, float newtons, float step);
    void SetSteering(int wheel, float degrees);
    void SetGrip(int wheel, float grip);

    // Pulls wheel states into the wheel components (after a step).
    void ReadBack();
    // Speed along the chassis' forward axis, m/s.
    float forwardSpeed() const;

  private:
    struct Command {
        float drive = 0;
        float brake = 0;  // impulse per step, as Bullet takes it
        float steer = 0;  // degrees
        float grip = -1;  // below 0: the wheel's own
    };

    void Build();
    void Teardown();

    Handle<Rigidbody> chassis_;
    void* chassisBody_ = nullptr;   // the Bullet body the vehicle was built on
    unsigned chassisRevision_ = 0;  // and the revision of its frame then
    std::shared_ptr<PhysicsWorld> world_;
    std::vector<Handle<WheelCollider>> wheels_;
    std::vector<Command> commands_;
    std::vector<Vector3> centres_;
    std::unique_ptr<btVehicleRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
};

}  // namespace engine
