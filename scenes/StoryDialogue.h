#pragma once

namespace engine {
class Engine;
class Transform;
}  // namespace engine
class UIGamePlayManager;

// The city's story dialogue as scene content: the dialogue panel on the HUD (portrait, name, line, the two
// tap variants and the mini-game part) and the cameras of the dock and police cut scenes.
class StoryDialogue {
  public:
    StoryDialogue() = delete;

    // Builds the dialogue panel under the HUD canvas and hands it to the hub.
    static void BuildPanel(engine::Engine& engine, engine::Transform& hudRoot, UIGamePlayManager& hud);
    // Builds the two cut-scene cameras (inactive), looking at the given places, and hands them to the hub.
    static void BuildCameras(engine::Engine& engine, UIGamePlayManager& hud, const engine::Transform* dock,
                             const engine::Transform* police);
};
