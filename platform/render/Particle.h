#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Vector3.h"

namespace engine {

// One live particle, as read and written through per-particle access. A particle whose remaining lifetime
// is 0 or less is removed at the next simulation step.
struct Particle {
    Vector3 position;     // world position
    Vector3 velocity;     // world units per second
    float rotation = 0;   // degrees about the view axis
    float startSize = 1;  // world units
    Color color = Color::white();
    float startLifetime = 5;      // seconds it was born with
    float remainingLifetime = 5;  // seconds left
};

}  // namespace engine
