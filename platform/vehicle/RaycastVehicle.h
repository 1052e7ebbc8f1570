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
// (drive force, brake, steering) are set before a physics step; wheel states are read after it.
class RaycastVehicle {
  public:
    RaycastVehicle(Rigidbody& chassis, std::vector<WheelCollider*> wheels);
    ~RaycastVehicle();
    RaycastVehicle(const RaycastVehicle&) = delete;
    RaycastVehicle& operator=(const RaycastVehicle&) = delete;

    // True while the chassis is in the world and the vehicle with it.
    bool valid() const;
    // Rebuilds after a chassis change (its body was replaced) or when wheels are added or removed.
    void Rebuild(std::vector<WheelCollider*> wheels);
    const std::vector<WheelCollider*>& wheels() const { return wheels_; }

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
    void Build();
    void Teardown();

    Handle<Rigidbody> chassis_;
    void* chassisBody_ = nullptr;  // the Bullet body the vehicle was built on
    std::shared_ptr<PhysicsWorld> world_;
    std::vector<WheelCollider*> wheels_;
    std::unique_ptr<btVehicleRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
};

}  // namespace engine
