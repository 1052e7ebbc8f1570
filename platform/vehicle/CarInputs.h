#pragma once

namespace engine {

// One reading of a driver's controls.
struct CarInputs {
    float throttle = 0;   // 0..1
    float brake = 0;      // 0..1 (reverses when held at a standstill)
    float steer = 0;      // -1 left .. 1 right
    float handbrake = 0;  // 0..1
    float boost = 0;      // 0..1 (nitro)
};

}  // namespace engine
