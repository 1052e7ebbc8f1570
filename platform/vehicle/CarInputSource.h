#pragma once

#include "platform/vehicle/CarInputs.h"

namespace engine {

// Where the player car's controls come from: the touch buttons, the tilt of the phone, the on-screen
// steering wheel, the keyboard, or a scripted source in tests and headless autoplay.
class CarInputSource {
  public:
    virtual ~CarInputSource() = default;
    // The controls as they stand now.
    virtual CarInputs Read() = 0;
};

}  // namespace engine
