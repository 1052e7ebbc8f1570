#pragma once

#include "scenes/cars/CarTemplates.h"
#include "scenes/city/CityAnchors.h"

namespace engine {
class Engine;
}

// Builds the city into the scene being built: ground and roads as triangle meshes, lane markings as
// quads, buildings, walls and ramps, the road graph, the traffic, the world triggers, the pick-up spots,
// cameras, cut-scene player and post-processing. It adds no game component: the caller puts the city's
// components on the anchors it returns. Where things are is CityLayout's; scenes/README.md has the map.
class CityBuilder {
  public:
    CityBuilder() = delete;

    // What the caller can choose about the build.
    struct Options {
        // Runs on every traffic-car copy the traffic makes (add the traffic cars' game components here).
        CarTemplates::TrafficDecorator trafficDecorator;
        // Cars the traffic keeps round the player.
        int trafficCars = 40;
    };

    // Builds the whole city and returns its anchors.
    static CityAnchors Build(engine::Engine& engine, const Options& options);
    static CityAnchors Build(engine::Engine& engine) { return Build(engine, Options{}); }
};
