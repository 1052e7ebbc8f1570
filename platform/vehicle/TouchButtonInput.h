#pragma once

#include "platform/vehicle/CarInputSource.h"

namespace engine {

// Touch-screen steering: gas, brake, left, right, handbrake and nitro are all dashboard buttons.
class TouchButtonInput : public CarInputSource {
  public:
    CarInputs Read() override;
};

}  // namespace engine
