#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Particle.h"
#include "platform/render/ParticleBurst.h"

namespace engine {
class ParticleSimulation;
class ParticleSystem;
class Transform;
}  // namespace engine

// Makes the particles of a particle system home in on a target near the end of their lives (coins flying
// to a counter) and reports them as they arrive. Homing begins once a particle has less than
// lockAtTime × startLifetime seconds left and pulls it all the way in over the last lockAtTime seconds.
class ParticleLockAt : public engine::Component {
  public:
    // What the particles fly to.
    engine::Handle<engine::GameObject> target;
    // The particle system; the one on this object when not set.
    engine::Handle<engine::ParticleSystem> particle;
    // The system's main and emission settings (one settings object here), or nullptr without a system.
    // Read through the handle, so they never outlive the system.
    engine::ParticleSimulation* mainModule() const;
    engine::ParticleSimulation* emisionModule() const { return mainModule(); }
    // Speed factor of the turning towards the target.
    float drift = 10;
    // Degrees added to the turning angle.
    float deltaAngle = 90;
    // Share of the start lifetime at which homing begins.
    float lockAtTime = 1;
    // A homing particle this close to the target ends at once.
    float distanceToKill = 0.025f;
    // Turn the particles towards the target while homing.
    bool isRotation = false;
    // Depth of the homing point.
    float posZ = 0;
    // Kept for scenes that set it; nothing reads it.
    engine::Vector3 nextPos;
    // Working buffer, as long as the system's maximum particle count.
    std::vector<engine::Particle> mParticles;
    // Raised with 0 when the first particle of the buffer ends.
    engine::Event<int> OnTarget;
    // Raised with the live count each time a particle ends.
    engine::Event<int> OnEmitDone;
    // Live particles read this frame, the homing point and this object's local position.
    int numParticlesAlive = 0;
    engine::Vector3 targetPosition;
    engine::Vector3 pos;

    // The particles' start lifetime; writing also sets the system's.
    float StartLifetime() const { return startLifetime; }
    void SetStartLifetime(float value);

    // Places the emitter at start (keeping its own depth; the origin without one), aims at end when asked,
    // takes end as the target, replaces the bursts when some are given, and plays.
    void Emit(engine::Transform* start, engine::Transform* end = nullptr,
              const std::vector<engine::ParticleBurst>* bursts = nullptr, bool lookAtTarget = false);
    // Sets the target.
    void SetTargetTransform(engine::GameObject* value) { target = value; }

  protected:
    void OnEnable() override;
    void LateUpdate() override;

  private:
    float startLifetime = 5;
};
