#pragma once

#include <functional>

#include "platform/vehicle/CarInputSource.h"

namespace engine {

// On-screen steering wheel: the wheel's turn steers; pedals, handbrake and nitro stay buttons.
class SteeringWheelInput : public CarInputSource {
  public:
    // The wheel's turn in degrees, from the UI widget.
    explicit SteeringWheelInput(std::function<float()> wheelDegrees) : wheel_(std::move(wheelDegrees)) {}
    // Turn (degrees) that gives full lock.
    float maximumDegrees = 270.0f;
    CarInputs Read() override;

  private:
    std::function<float()> wheel_;
};

}  // namespace engine
