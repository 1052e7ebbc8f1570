#pragma once

namespace engine {
class Engine;
}
struct CityAnchors;
class GameManager;
class UIGamePlayManager;

// The city's challenge parts: the mission markers, the five mission managers with their level templates,
// the HUD's mission overlays (offer, 3-2-1-GO, crash, health, police lights, time-trial score) and the city
// hooks they answer.
class CityMissions {
  public:
    CityMissions() = delete;

    // The cool-down of a mission marker in seconds.
    static constexpr int kMarkerSeconds = 120;

    // Builds them into the city scene being built and connects them to its controller and HUD.
    static void Build(engine::Engine& engine, const CityAnchors& city, GameManager& gm,
                      UIGamePlayManager& hud);
};
