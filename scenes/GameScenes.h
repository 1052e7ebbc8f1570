#pragma once

namespace engine {
class Engine;
}

// The scenes the game loads by name after the splash. For now the garage and the city are empty worlds
// with the persistent objects and the few city and garage pieces that scene changes and the currency
// counters work with; their own content comes with their controllers.
class GameScenes {
  public:
    GameScenes() = delete;

    // The garage scene.
    static constexpr const char* kGarage = "Garage";
    // The city scene.
    static constexpr const char* kBigCity = "BigCity";

    // Registers every scene with the engine.
    static void Register(engine::Engine& engine);
};
