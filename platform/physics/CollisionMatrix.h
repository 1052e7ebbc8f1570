#pragma once

#include <cstdint>

namespace engine {

// Which object layers collide with which: 32 layers, every pair colliding unless switched off. The matrix
// is a project setting shared by every physics world of the run.
class CollisionMatrix {
  public:
    static constexpr int kLayerCount = 32;

    // Switches collisions between two layers off (ignore = true) or back on.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    // True when the two layers do not collide.
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // True when objects on the two layers collide.
    static bool LayersCollide(int layerA, int layerB) { return !GetIgnoreLayerCollision(layerA, layerB); }
    // The mask of layers that layer collides with.
    static std::uint32_t CollisionMaskOf(int layer);
    // Every pair colliding again.
    static void Reset();
};

}  // namespace engine
