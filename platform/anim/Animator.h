#pragma once

#include <memory>
#include <string>

#include "AnimatorController.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace engine {

// Which clock an animator advances on.
enum class AnimatorUpdateMode { Normal, UnscaledTime };

// Where an animator is in one of its states.
struct AnimatorStateInfo {
    std::string name;          // empty when there is no state
    float length = 0;          // seconds
    float time = 0;            // seconds into the state (at its speed)
    float normalizedTime = 0;  // time / length; counts past 1 (loops, or a held end)
    bool loop = false;
};

// Plays named states of its controller: jumps with Play, blends over a duration with CrossFade. It
// advances in its Update on game time, or on real time when asked; a renderer reads the current state,
// the state being faded to and the blend weight.
class Animator : public Component {
  public:
    const std::shared_ptr<AnimatorController>& controller() const { return controller_; }
    // Sets the controller and enters its default state.
    void SetController(std::shared_ptr<AnimatorController> controller);
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
    // Keeps the state through a deactivation; otherwise the animator starts again from its default state
    // each time it is re-enabled (a camera rig switched back on shows its first view).
    bool keepStateOnDisable() const { return keepStateOnDisable_; }
    void SetKeepStateOnDisable(bool on) { keepStateOnDisable_ = on; }
    // Overall playback speed, 0 or more.
    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s < 0 ? 0 : s; }

    // Enters the state at once, from its start (normalizedTime sets a start point 0..1). An unknown name
    // is logged as a warning and changes nothing.
    void Play(const std::string& state, float normalizedTime = 0);
    // Blends from what plays now to the state over duration seconds; the target starts from its
    // beginning and is the current state once the blend ends. A duration of 0 or less is a Play.
    void CrossFade(const std::string& state, float duration);

    // The state playing (during a blend, the one being left).
    AnimatorStateInfo GetCurrentStateInfo() const { return Info(current_, currentTime_); }
    // During a blend, the state being entered; otherwise an empty name.
    AnimatorStateInfo GetNextStateInfo() const;
    bool IsInTransition() const { return next_ != nullptr; }
    // 0..1 through the running blend; 0 when none.
    float transitionProgress() const;
    // Name of the current state; empty before any state.
    std::string currentStateName() const { return current_ ? current_->name : std::string(); }
    // True when the current state is name.
    bool IsInState(const std::string& name) const { return current_ && current_->name == name; }
    // Length in seconds of a state of the controller; 0 for an unknown one.
    float GetStateLength(const std::string& state) const;

    // Raised with the state's name each time one becomes current.
    Event<const std::string&> stateEntered;

    // Advances by dt seconds (Update calls it with the frame's time).
    void Advance(float dt);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    const AnimatorState* Lookup(const std::string& state) const;
    AnimatorStateInfo Info(const AnimatorState* s, float t) const;
    void Enter(const AnimatorState* s, float time);

    std::shared_ptr<AnimatorController> controller_;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    float speed_ = 1;
    bool keepStateOnDisable_ = false;
    bool wasDisabled_ = false;
    const AnimatorState* current_ = nullptr;
    float currentTime_ = 0;
    const AnimatorState* next_ = nullptr;
    float nextTime_ = 0;
    float fadeDuration_ = 0;
    float fadeElapsed_ = 0;
};

}  // namespace engine
