#pragma once

#include "platform/engine/Prefab.h"

namespace engine {
class Engine;
}
struct CarItemData;

// The garage world: the camera rig with its eight views, the car spot, the driver figure, the upgrade and
// repair effects, the car-unlock cut scene with its two signals, the bloom volume and the controller that
// ties them together.
class GarageScene {
  public:
    GarageScene() = delete;

    // Length of the car-unlock cut scene, in seconds.
    static constexpr float kUnlockSeconds = 4.0f;
    // When the cut scene starts the engine sound, in seconds.
    static constexpr float kEngineSoundAt = 1.0f;
    // When the cut scene hands back to the garage, in seconds.
    static constexpr float kUnlockDoneAt = 3.5f;

    // Builds the garage world into the scene being built.
    static void Build(engine::Engine& engine);
    // The template of a catalogue car as the garage shows it: the car the city drives with its looks and
    // health, standing still.
    static engine::Prefab CarTemplate(const CarItemData& car);
};
