#pragma once

#include <functional>

#include "platform/vehicle/CarInputSource.h"

namespace engine {

// Desktop driving keys.
enum class CarKey { Throttle, Brake, Left, Right, Handbrake, Boost };

// Keyboard driving on a desktop run: keys for each control, the held state read from the input layer.
class KeyboardInput : public CarInputSource {
  public:
    explicit KeyboardInput(std::function<bool(CarKey)> held) : held_(std::move(held)) {}
    CarInputs Read() override;

  private:
    std::function<bool(CarKey)> held_;
};

}  // namespace engine
