#pragma once

namespace engine {
class Engine;
}

// The scenes the game loads by name after the splash. The city is the built city world (CityBuilder) with
// the few HUD pieces that scene changes and the currency counters work with; the garage is still an empty
// world with the persistent objects. Their controllers come with their own content.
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
