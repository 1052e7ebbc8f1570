#pragma once

namespace engine {
class Engine;
}

// The scenes the game loads by name after the splash. The city is the built city world with its HUD and
// the city's game components (CityScene); the garage is still an empty world with the persistent objects.
class GameScenes {
  public:
    GameScenes() = delete;

    // The garage scene.
    static constexpr const char* kGarage = "Garage";
    // The city scene.
    static constexpr const char* kBigCity = "BigCity";
    // The ads framework's demo panel over the SDK stand-ins.
    static constexpr const char* kAdsDemo = "AdsDemo";

    // Registers every scene with the engine, the splash and boot scenes (StartupScenes) included.
    static void Register(engine::Engine& engine);
};
