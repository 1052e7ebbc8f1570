/*
 * Takes the dashboard buttons' reading and replaces its steering with tilt over sensitivity: 0.25
 * at 0.5 gives 0.5.
 */
#include "platform/vehicle/TiltInput.h"

#include <algorithm>

#include "platform/vehicle/TouchButtonInput.h"

namespace engine {

CarInputs TiltInput::Read() {
    CarInputs in = TouchButtonInput().Read();
    const float tilt = tilt_ ? tilt_() : 0.0f;
    in.steer = std::clamp(tilt / std::max(0.05f, sensitivity), -1.0f, 1.0f);
    return in;
}

}  // namespace engine
