#pragma once

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

// The objects that live for the whole run and that every scene after the splash relies on: the game state,
// the UI root with its camera, black layer, loading screen and the shared UI input, the sound player with
// its sources and mixer, the player data service and the catalogues. Built once, by whichever scene comes
// first; they survive every later load. The boot scene takes this over once it exists.
class GameRoot {
  public:
    GameRoot() = delete;

    // Builds the persistent objects into the scene being built, unless they are already alive.
    static void EnsureBuilt(engine::Engine& engine);
    // Scales a screen canvas made for a 1920 x 1080 screen to the screen in use.
    static void ScaleToScreen(engine::GameObject& canvas);
    // Effect sources of the sound player's pool.
    static constexpr int kEffectSources = 3;
};
