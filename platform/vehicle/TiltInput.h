#pragma once

#include <functional>

#include "platform/vehicle/CarInputSource.h"

namespace engine {

// Gyroscope steering: the phone's sideways tilt steers; pedals, handbrake and nitro stay buttons.
class TiltInput : public CarInputSource {
  public:
    // Sideways gravity component in g (-1..1), from the device's motion sensor.
    explicit TiltInput(std::function<float()> tilt) : tilt_(std::move(tilt)) {}
    // Tilt (in g) that gives full lock.
    float sensitivity = 0.5f;
    CarInputs Read() override;

  private:
    std::function<float()> tilt_;
};

}  // namespace engine
