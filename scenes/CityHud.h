#pragma once

namespace engine {
class Engine;
}

class UIGamePlayManager;

// The city's heads-up display as scene content: the canvas with the HUD hub and the pieces it holds (the
// HUD group with the counters, speedometer, nitro gauge and button, stunt-title column, flash, coin burst,
// destroyed-car notice and the buttons), the steering control and the frame-rate readout.
class CityHud {
  public:
    CityHud() = delete;

    // Places of the stunt-title column.
    static constexpr int kTitlePlaces = 3;

    // Builds the HUD into the scene being built and returns its hub.
    static UIGamePlayManager* Build(engine::Engine& engine);
};
