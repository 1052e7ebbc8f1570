/*
 * Checks that a request fits the linked car, then leaves the work to the car for wheels and to the
 * part for joints.
 */
#include "platform/vehicle/CarDamage.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/DetachablePart.h"
#include "platform/vehicle/WheelCollider.h"

namespace engine {

void CarDamage::LinkTo(CarController& car) {
    carController = &car;
}

bool CarDamage::DetachWheel(WheelCollider& wheel) {
    CarController* car = carController.get();
    if (!car) {
        Log::Error("CarDamage: link the damage module to its car before detaching a wheel");
        return false;
    }
    // Ancestry in the transform tree decides ownership, so a wheel that has already left the car's
    // hierarchy is refused too.
    if (!wheel.transform().IsChildOf(car->transform())) {
        Log::Error("CarDamage: " + wheel.name() + " is not a wheel of " + car->name());
        return false;
    }
    car->DetachWheel(wheel);
    return true;
}

void CarDamage::CheckJoint(DetachablePart& part) {
    switch (part.state()) {
        case DetachablePart::State::Attached:
            // A loose part hangs on a hinge to the car's body, so without a linked car or a body
            // the loose stage is skipped and the part comes off at once.
            if (CarController* car = carController.get(); car && car->body())
                part.Loosen(*car->body());
            else
                part.Detach();
            break;
        case DetachablePart::State::Loose:
            part.Detach();
            break;
        case DetachablePart::State::Detached:
            break;
    }
}

}  // namespace engine
