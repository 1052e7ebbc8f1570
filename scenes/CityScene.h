#pragma once

namespace engine {
class Engine;
}

struct CarParts;
namespace engine {
class GameObject;
}

// The "BigCity" scene: the built city world, the HUD, and the city's game components wired onto the city's
// anchors: the controller with its cameras, cut scenes, effects and car templates, the spawn points and
// the world triggers (dock zone, death zones, doors, garage entrances).
class CityScene {
  public:
    CityScene() = delete;

    // Builds the city scene into the scene being built (the persistent objects already exist or are
    // being built with it).
    static void Build(engine::Engine& engine);
    // Puts the player car's game components on a copy of a car template, wired from its parts.
    static void AddCarComponents(engine::GameObject& car, const CarParts& parts);
};
