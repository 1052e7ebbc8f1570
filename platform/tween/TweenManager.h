#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/tween/Tween.h"

namespace engine {

// Runs every tween of an engine: a hidden component on a persistent object, made on first use, that
// advances the tweens in the frame's tween phase (game-time tweens by the scaled delta, so they stand
// still at time scale 0; unscaled ones by the real delta).
//
// A tween made during the tween phase (from a callback of another tween) first moves in the next frame.
// Kill and complete act on the tweens that match when they are called: tweens that the completion
// callbacks make meanwhile are left running, even when they match too.
class TweenManager : public Component {
  public:
    // The manager of the current engine, made when there is none yet.
    static TweenManager& Instance();
    // The manager of the current engine, or nullptr when none has been made (or it is being torn down).
    // Control calls use this, so stopping tweens from a teardown callback never makes a new manager.
    static TweenManager* Existing();

    // Takes a new tween into the run.
    TweenRef Add(TweenRef tween);
    // Kills (or completes) every live tween for which match holds; returns how many.
    int Kill(const std::function<bool(const Tween&)>& match, bool complete);
    // Every live tween for which match holds.
    std::vector<TweenRef> Find(const std::function<bool(const Tween&)>& match) const;
    // Live tweens.
    int ActiveCount() const;
    // The deterministic random source of the shakes: a number in [0, 1).
    float Random01();
    // Restarts the random sequence from a seed.
    void SetRandomSeed(std::uint32_t seed) { random_ = seed ? seed : 1; }
    // Advances every tween now by the given deltas (the frame hook calls this).
    void Advance(float scaledDelta, float unscaledDelta);

  private:
    void Awake() override;
    void OnDestroy() override;

    std::vector<TweenRef> tweens_;
    std::vector<TweenRef> added_;  // made while advancing; they join after the pass
    bool advancing_ = false;
    EventToken hook_ = 0;
    bool hooked_ = false;
    std::uint32_t random_ = 0x9E3779B9u;
};

}  // namespace engine
