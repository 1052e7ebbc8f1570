#pragma once

#include "scenes/city/CityAnchors.h"

namespace engine {
class Engine;
}
class GameManager;

// The city's pick-ups, letters and props wired with the game's components: the coin, gem, nitro and repair
// pick-ups (gold filled up to GoldPickups::kTotal) with their cool-downs, the letter pick-up template and
// the letter placing, and every knock-over prop with its trigger. The mission markers are left to the
// missions.
class CityPickups {
  public:
    CityPickups() = delete;

    // Cool-downs in seconds by kind.
    static constexpr int kCoinSeconds = 120;
    static constexpr int kGemSeconds = 300;
    static constexpr int kNitroSeconds = 60;
    static constexpr int kFixSeconds = 90;

    // Wires what the city builder made (and adds the missing gold pick-ups) onto the controller.
    static void Build(engine::Engine& engine, CityAnchors& city, GameManager& controller);
    // The letter pick-up template with its game component.
    static engine::Prefab ItemLetterTemplate();
};
