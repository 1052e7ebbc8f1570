#pragma once

namespace engine {
class Engine;
}

// The two scenes of the start: the splash, which the engine starts and which holds the start-up sequence
// with its loading bar and brand screen, and the boot scene it loads, which sends the launch on to the
// garage or the city.
class StartupScenes {
  public:
    StartupScenes() = delete;

    // The splash scene, the first scene of a launch.
    static constexpr const char* kSplash = "Splash";
    // The boot scene the splash loads.
    static constexpr const char* kBoot = "Boot";
    // Items on the brand screen.
    static constexpr int kBrandItems = 4;

    // Registers both with the engine.
    static void Register(engine::Engine& engine);
};
