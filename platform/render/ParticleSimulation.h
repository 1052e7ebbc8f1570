#pragma once

#include <vector>

#include "Particle.h"
#include "ParticleBurst.h"

namespace engine {

// The particle model shared by scene particle systems and UI particle effects: emission over time and in
// bursts during a cycle of `duration` seconds (repeated when looping), particles that move and age, and
// per-particle access. It has no randomness: every particle of a step starts alike.
class ParticleSimulation {
  public:
    // The settings each new particle and each cycle uses.
    float duration = 5;       // seconds of one emission cycle
    bool loop = true;         // start a new cycle at the end of each
    float startLifetime = 5;  // seconds each particle lives
    float startSpeed = 5;     // along the emitter's forward direction
    float startSize = 1;
    float startRotation = 0;  // degrees
    Color startColor = Color::white();
    int maxParticles = 1000;  // emission stops while this many are alive
    bool emissionEnabled = true;
    float rateOverTime = 10;  // particles per second

    const std::vector<ParticleBurst>& bursts() const { return bursts_; }
    void SetBursts(std::vector<ParticleBurst> bursts);

    // Starts emitting from the beginning of a cycle, or resumes when paused. Already playing: no change.
    void Play();
    // Ends emission; live particles finish their lives unless clear is set.
    void Stop(bool clear = false);
    // Freezes everything until Play.
    void Pause();
    // Removes every live particle.
    void Clear() { particles_.clear(); }
    // Emits count particles now, whatever the state (up to the maximum count).
    void Emit(int count, const Vector3& origin, const Vector3& forward);

    // Advances dt seconds with the emitter at origin facing forward.
    void Simulate(float dt, const Vector3& origin, const Vector3& forward);

    // Playing: emitting, or a finished one-off cycle whose particles still live. False right after Stop.
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    // Stopped (by Stop, or by a one-off cycle whose last particle died).
    bool isStopped() const { return state_ == State::Stopped; }
    // Playing and still inside its emission cycle.
    bool isEmitting() const { return state_ == State::Playing && !cycleDone_; }
    // Not playing and no particle left: nothing more will happen until Play.
    bool atRest() const { return state_ != State::Playing && state_ != State::Paused && particles_.empty(); }
    // Seconds into the current cycle.
    float time() const { return time_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    // Copies up to buffer.size() live particles into buffer (its size is kept) and returns how many.
    int GetParticles(std::vector<Particle>& buffer) const;
    // Makes the first count particles of buffer the live ones (at most the maximum count).
    void SetParticles(const std::vector<Particle>& buffer, int count);

  private:
    enum class State { Stopped, Playing, Paused };

    void StartCycle();
    void EmitWindow(float from, float to, const Vector3& origin, const Vector3& forward);

    std::vector<ParticleBurst> bursts_;
    std::vector<int> burstFired_;  // cycles of each burst fired in the current cycle
    std::vector<Particle> particles_;
    State state_ = State::Stopped;
    State pausedFrom_ = State::Stopped;
    float time_ = 0;
    float rateCarry_ = 0;
    bool cycleDone_ = false;
};

}  // namespace engine
