#pragma once

#include "platform/engine/Component.h"
#include "scenes/cars/CarParts.h"

namespace engine {
class GameObject;
}

// Keeps a player-car copy's parts on its object, for code that gets the car after it was spawned (the
// garage's car spot, tests). Plain data: it does nothing each frame.
class CarRig : public engine::Component {
  public:
    // The parts, as the template built them.
    CarParts parts;

    // The rig of a car object, or nullptr for an object that no car template made.
    static CarRig* Of(engine::GameObject& car) { return car.GetComponent<CarRig>(); }
};
