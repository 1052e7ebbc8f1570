#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/engine/Vector3.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

// Scene queries and settings of the running engine's physics, as game code reaches them.
class Physics {
  public:
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

    // The closest hit along a ray within maxDistance on the layers of layerMask.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        std::uint32_t layerMask = kAllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // True when anything is hit.
    static bool Raycast(const Vector3& origin, const Vector3& direction,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        std::uint32_t layerMask = kAllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        const Vector3& origin, const Vector3& direction,
        float maxDistance = std::numeric_limits<float>::infinity(), std::uint32_t layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // Switches collisions between two layers off or on (the shared collision matrix).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    // World gravity of the running engine (default 9.81 m/s² down).
    static Vector3 gravity();
    static void SetGravity(const Vector3& g);
};

}  // namespace engine
