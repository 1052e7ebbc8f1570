#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class ParticleSystem;
}

// A car's explosion effect, played from scene or animation data.
class CarManager : public engine::Component {
  public:
    engine::Handle<engine::ParticleSystem> exploPar;  // the explosion

    // Plays the explosion.
    void ExplodeCar();
};
