/*
 * Moves a part from attached to loose to detached, never backwards; both methods ignore calls that
 * come too late.
 */
#include "platform/vehicle/DetachablePart.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

void DetachablePart::Loosen(Rigidbody& carBody) {
    if (state_ != State::Attached) return;
    state_ = State::Loose;
    // A body under another body would be moved twice; the part leaves the car's hierarchy.
    transform().SetParent(nullptr, true);
    auto* body = gameObject().GetOrAddComponent<Rigidbody>();
    body->SetMass(mass);
    // Starts the part at the car's speed; from rest, the hinge would jerk it along.
    body->SetVelocity(carBody.velocity());
    auto* joint = gameObject().GetOrAddComponent<Joint>();
    joint->SetType(JointType::Hinge);
    joint->SetAxis(hingeAxis);
    joint->SetLimits(-looseAngle, looseAngle);
    joint->SetBreakForce(breakForce);
    joint->SetConnectedBody(&carBody);
    // A hinge that breaks under load ends in the same state as a call to Detach.
    joint->onBreak = [this](Joint&) { state_ = State::Detached; };
}

void DetachablePart::Detach() {
    if (state_ == State::Detached) return;
    // A loose part has already left the hierarchy and has its body, so only its joint remains to
    // be broken.
    if (state_ == State::Attached) {
        transform().SetParent(nullptr, true);
        gameObject().GetOrAddComponent<Rigidbody>()->SetMass(mass);
    }
    state_ = State::Detached;
    if (auto* joint = gameObject().GetComponent<Joint>()) joint->Break();
}

}  // namespace engine
