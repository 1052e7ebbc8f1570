#pragma once

#include "scenes/city/CityAnchors.h"

namespace engine {
class Engine;
}

// The city's gold (coin) pick-ups beyond the few the city builder places: they fill the lanes of the grid
// up to kTotal, shaped like the builder's own pick-ups and kept clear of every other pick-up, letter place
// and speed pad. The pause screen counts gold out of kTotal.
class GoldPickups {
  public:
    GoldPickups() = delete;

    // Gold pick-ups in the city.
    static constexpr int kTotal = 41;
    // The least distance between a new gold pick-up and anything else placed on the lanes.
    static constexpr float kClearance = 20;

    // Adds coin pick-ups under city.collectItems until city.coins holds kTotal, ids following on.
    static void Fill(engine::Engine& engine, CityAnchors& city);
};
