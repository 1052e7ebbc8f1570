#pragma once

#include "platform/engine/Handle.h"

namespace engine {

class CarController;
class WheelCollider;
class DetachablePart;

// A car's damage module: drops wheels and loosens or breaks off detachable parts. It must be linked to
// its car before a wheel can be detached.
class CarDamage {
  public:
    // The car this module works on; empty until linked, and again once that car is destroyed.
    Handle<CarController> carController;

    // Links the module to its car.
    void LinkTo(CarController& car);
    bool linked() const { return static_cast<bool>(carController); }
    // Takes a wheel off the car: the car drops on that corner and the wheel rolls away as a loose body.
    // Refused (false, logged) while unlinked or for a wheel of another car.
    bool DetachWheel(WheelCollider& wheel);
    // Moves a part one stage on: an attached part comes loose (it swings on its joint), a loose one breaks
    // off.
    void CheckJoint(DetachablePart& part);
};

}  // namespace engine
