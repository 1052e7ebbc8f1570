#pragma once

#include <vector>

#include "ParticleSimulation.h"
#include "platform/engine/Component.h"

namespace engine {

// A particle effect in the scene (exhaust flames, glass, explosions, pick-up sparkles). It simulates in
// its Update on game time (or real time when asked), emitting from its object's position along its
// forward direction.
class ParticleSystem : public Component {
  public:
    // Settings and state; change settings freely, including while it plays.
    ParticleSimulation& simulation() { return sim_; }
    const ParticleSimulation& simulation() const { return sim_; }

    // Plays when the object becomes active or the component enabled. Off unless set, so a system added
    // in code stays quiet until told.
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool on) { playOnAwake_ = on; }
    // Simulates on real time, so it goes on while the game is paused.
    bool useUnscaledTime() const { return unscaled_; }
    void SetUseUnscaledTime(bool on) { unscaled_ = on; }

    // Starts (or resumes) this system and, with withChildren, those on its descendants.
    void Play(bool withChildren = true);
    // Stops emission; clear also removes the live particles.
    void Stop(bool withChildren = true, bool clear = false);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits count particles now.
    void Emit(int count);

    bool isPlaying() const { return sim_.isPlaying(); }
    bool isEmitting() const { return sim_.isEmitting(); }
    bool isStopped() const { return sim_.isStopped(); }
    bool isPaused() const { return sim_.isPaused(); }
    int particleCount() const { return sim_.particleCount(); }
    float time() const { return sim_.time(); }

    // Shortcuts to the settings the game touches.
    float startLifetime() const { return sim_.startLifetime; }
    void SetStartLifetime(float seconds) { sim_.startLifetime = seconds; }
    int maxParticles() const { return sim_.maxParticles; }
    void SetMaxParticles(int n) { sim_.maxParticles = n < 0 ? 0 : n; }
    void SetBursts(std::vector<ParticleBurst> bursts) { sim_.SetBursts(std::move(bursts)); }

    // Per-particle access; see ParticleSimulation.
    int GetParticles(std::vector<Particle>& buffer) const { return sim_.GetParticles(buffer); }
    void SetParticles(const std::vector<Particle>& buffer, int count) { sim_.SetParticles(buffer, count); }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    template <class F>
    void ForTree(bool withChildren, F&& f);

    ParticleSimulation sim_;
    bool playOnAwake_ = false;
    bool unscaled_ = false;
};

}  // namespace engine
