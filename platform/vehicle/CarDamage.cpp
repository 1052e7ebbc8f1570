#include "platform/vehicle/CarDamage.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/DetachablePart.h"
#include "platform/vehicle/WheelCollider.h"

namespace engine {

bool CarDamage::DetachWheel(WheelCollider& wheel) {
    if (!carController) {
        Log::Error("CarDamage: link the damage module to its car before detaching a wheel");
        return false;
    }
    if (!wheel.transform().IsChildOf(carController->transform())) {
        Log::Error("CarDamage: " + wheel.name() + " is not a wheel of " + carController->name());
        return false;
    }
    carController->DetachWheel(wheel);
    return true;
}

void CarDamage::CheckJoint(DetachablePart& part) {
    switch (part.state()) {
        case DetachablePart::State::Attached:
            if (carController && carController->body())
                part.Loosen(*carController->body());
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
