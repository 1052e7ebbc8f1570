/*
 * Turns held keys into full-on or full-off controls; right minus left makes both keys cancel, and
 * an empty callback leaves the defaults.
 */
#include "platform/vehicle/KeyboardInput.h"

namespace engine {

CarInputs KeyboardInput::Read() {
    CarInputs in;
    if (!held_) return in;
    auto v = [&](CarKey k) { return held_(k) ? 1.0f : 0.0f; };
    in.throttle = v(CarKey::Throttle);
    in.brake = v(CarKey::Brake);
    in.steer = v(CarKey::Right) - v(CarKey::Left);
    in.handbrake = v(CarKey::Handbrake);
    in.boost = v(CarKey::Boost);
    return in;
}

}  // namespace engine
