/*
 * Takes the dashboard buttons' reading and replaces its steering with the wheel's turn: 135 of 270
 * degrees gives 0.5.
 */
#include "platform/vehicle/SteeringWheelInput.h"

#include <algorithm>

#include "platform/vehicle/TouchButtonInput.h"

namespace engine {

CarInputs SteeringWheelInput::Read() {
    CarInputs in = TouchButtonInput().Read();
    const float deg = wheel_ ? wheel_() : 0.0f;
    in.steer = std::clamp(deg / std::max(1.0f, maximumDegrees), -1.0f, 1.0f);
    return in;
}

}  // namespace engine
