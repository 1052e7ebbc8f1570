#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace engine {

class Rigidbody;

// A body part (bumper, hood, door) that can come loose and break off. While attached it is a plain
// collider of the car; loose, it is its own body on a hinge to the car; broken off, it is free debris.
class DetachablePart : public Component {
  public:
    enum class State { Attached, Loose, Detached };

    // Mass of the part once loose, kilograms.
    float mass = 15;
    // How far a loose part swings on its hinge, degrees either way.
    float looseAngle = 30;
    // Hinge axis in the part's local space.
    Vector3 hingeAxis = Vector3::right();
    // Force through the hinge that tears a loose part off, newtons.
    float breakForce = 25000;

    State state() const { return state_; }
    // Frees the part on a hinge to the car body.
    void Loosen(Rigidbody& carBody);
    // Breaks the part off.
    void Detach();

  private:
    State state_ = State::Attached;
};

}  // namespace engine
