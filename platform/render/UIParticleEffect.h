#pragma once

#include "ParticleSimulation.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace engine {

// A particle burst drawn on a screen (coin bursts, sparkles, speed lines). It runs on real time by
// default, as screens do, and reports when a play has come to rest so the game can act on its end (the
// coins of a coin burst are credited then).
class UIParticleEffect : public Component {
  public:
    ParticleSimulation& simulation() { return sim_; }
    const ParticleSimulation& simulation() const { return sim_; }

    // Starts a play (or resumes a paused one).
    void Play();
    // Ends emission; with clear the particles go at once and the play ends now.
    void Stop(bool clear = false);
    bool isPlaying() const { return sim_.isPlaying(); }
    int particleCount() const { return sim_.particleCount(); }

    // Simulates on game time instead, standing still while the game is paused.
    bool useScaledTime() const { return scaled_; }
    void SetUseScaledTime(bool on) { scaled_ = on; }
    // Plays each time the component is enabled.
    bool playOnEnable() const { return playOnEnable_; }
    void SetPlayOnEnable(bool on) { playOnEnable_ = on; }

    // Raised once per play, when emission has ended and the last particle has died (or at a clearing Stop).
    Event<> completed;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void CheckRest();

    ParticleSimulation sim_;
    bool scaled_ = false;
    bool playOnEnable_ = false;
    bool pending_ = false;  // a play whose end has not been reported yet
};

}  // namespace engine
