#pragma once

#include <functional>

#include "platform/vehicle/CarInputSource.h"

namespace engine {

// Controls set by code: a fixed reading, or a function of the elapsed game time (tests, autoplay).
class ScriptedInput : public CarInputSource {
  public:
    ScriptedInput() = default;
    explicit ScriptedInput(std::function<CarInputs()> script) : script_(std::move(script)) {}

    // The reading returned while no script is set.
    CarInputs inputs;
    CarInputs Read() override { return script_ ? script_() : inputs; }

  private:
    std::function<CarInputs()> script_;
};

}  // namespace engine
