#pragma once

#include "platform/engine/Component.h"
#include "scenes/cars/TrafficCarParts.h"

namespace engine {
class GameObject;
}

// Keeps a traffic-car copy's parts on its object, so components added to pooled cars can find them.
class TrafficCarRig : public engine::Component {
  public:
    // The parts, as the template built them.
    TrafficCarParts parts;

    // The rig of a car object, or nullptr for an object that no traffic template made.
    static TrafficCarRig* Of(engine::GameObject& car) { return car.GetComponent<TrafficCarRig>(); }
};
