#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace engine {

class CarController;

// One wheel of a car: where it sits, its size and suspension, and what the last physics step found under
// it. The car's controller turns its wheels into a ray-cast vehicle; the wheel's object is the wheel's
// centre at rest. A wheel can be detached (it then rolls off as a loose body).
class WheelCollider : public Component {
  public:
    // Tyre radius in metres.
    float radius = 0.34f;
    // Suspension travel from fully extended to the rest position, in metres.
    float suspensionDistance = 0.2f;
    // Spring rate as acceleration per metre of compression (scaled by the car's mass).
    float suspensionStiffness = 35.0f;
    // Damping ratios of the spring (compression and rebound), 0..1 of critical.
    float dampingCompression = 0.35f;
    float dampingRelaxation = 0.45f;
    // Grip of the tyre: the friction force may reach this multiple of the load.
    float grip = 1.6f;
    // How much the body leans on this wheel in turns (0 none, 1 fully).
    float rollInfluence = 0.08f;
    // Steered, driven and handbraked wheels.
    bool canSteer = false;
    bool canPower = false;
    bool canHandbrake = false;

    // State after the latest physics step.
    bool isGrounded() const { return grounded_; }
    // Where the tyre touches the ground (valid while grounded).
    Vector3 hitPoint() const { return hitPoint_; }
    // Wheel speed in revolutions per minute.
    float rpm() const { return rpm_; }
    // 0 when the tyre grips fully, up to 1 when it slides.
    float slip() const { return slip_; }
    // Current steering angle in degrees.
    float steerAngle() const { return steerAngle_; }
    // True once detached from its car.
    bool isDetached() const { return detached_; }

  private:
    friend class RaycastVehicle;
    friend class CarDamage;
    friend class CarController;
    bool grounded_ = false;
    Vector3 hitPoint_;
    float rpm_ = 0;
    float slip_ = 0;
    float steerAngle_ = 0;
    bool detached_ = false;
};

}  // namespace engine
