/*
 * Runs one clock through the current state and, during a blend, a second clock through the state
 * being entered. Whatever makes a state current at once goes through Enter, which drops a running
 * blend and raises stateEntered; CrossFade sets up next_, and Advance hands it to Enter when the
 * fade is over. The state pointers point into the controller, which controller_ keeps alive.
 */
#include "Animator.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace engine {

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    // Both pointers may refer to states of the old controller, which may be gone after the
    // assignment above.
    current_ = nullptr;
    next_ = nullptr;
    if (controller_)
        if (const AnimatorState* s = controller_->defaultState()) Enter(s, 0);
}

const AnimatorState* Animator::Lookup(const std::string& state) const {
    const AnimatorState* s = controller_ ? controller_->FindState(state) : nullptr;
    if (!s) Log::Warning("Animator on " + name() + ": state " + state + " could not be found");
    return s;
}

void Animator::Enter(const AnimatorState* s, float time) {
    current_ = s;
    currentTime_ = time;
    next_ = nullptr;
    fadeDuration_ = fadeElapsed_ = 0;
    // Raised after the fields are set, so a listener that asks for the current state gets the new
    // one.
    stateEntered.Invoke(s->name);
}

void Animator::Play(const std::string& state, float normalizedTime) {
    const AnimatorState* s = Lookup(state);
    if (!s) return;
    // Enter takes seconds: 0.25 of a 4 second state starts at 1 second.
    Enter(s, std::clamp(normalizedTime, 0.0f, 1.0f) * s->length);
}

void Animator::CrossFade(const std::string& state, float duration) {
    const AnimatorState* s = Lookup(state);
    if (!s) return;
    if (duration <= 0 || !current_) {
        Enter(s, 0);
        return;
    }
    // A blend begun during another starts from the state being entered, as that is what shows most.
    if (next_) {
        current_ = next_;
        currentTime_ = nextTime_;
    }
    next_ = s;
    nextTime_ = 0;
    fadeDuration_ = duration;
    fadeElapsed_ = 0;
}

AnimatorStateInfo Animator::GetNextStateInfo() const {
    return next_ ? Info(next_, nextTime_) : AnimatorStateInfo{};
}

float Animator::transitionProgress() const {
    if (!next_ || fadeDuration_ <= 0) return 0;
    return std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f);
}

float Animator::GetStateLength(const std::string& state) const {
    const AnimatorState* s = controller_ ? controller_->FindState(state) : nullptr;
    return s ? s->length : 0;
}

AnimatorStateInfo Animator::Info(const AnimatorState* s, float t) const {
    AnimatorStateInfo info;
    if (!s) return info;
    info.name = s->name;
    info.length = s->length;
    info.time = t;
    info.loop = s->loop;
    // A state of no length is over as soon as it starts.
    info.normalizedTime = s->length > 0 ? t / s->length : 1;
    return info;
}

void Animator::Advance(float dt) {
    if (!current_ || dt <= 0) return;
    // The overall speed scales the clocks and the fade; a state's own speed moves only its clock.
    // At speed 2, a 0.1 second frame adds 0.2 to the fade and 0.1 to a state of speed 0.5.
    dt *= speed_;
    currentTime_ += dt * current_->speed;
    if (!next_) return;
    nextTime_ += dt * next_->speed;
    fadeElapsed_ += dt;
    if (fadeElapsed_ >= fadeDuration_) {
        // The target keeps the time it gained while fading in, so it plays on without jumping back
        // to its start.
        const AnimatorState* target = next_;
        float t = nextTime_;
        Enter(target, t);
    }
}

void Animator::OnEnable() {
    // On the first enable wasDisabled_ is still false, so a state entered before then is kept.
    bool restart = wasDisabled_ && !keepStateOnDisable_ && controller_;
    wasDisabled_ = false;
    if (!restart) return;
    if (const AnimatorState* s = controller_->defaultState()) Enter(s, 0);
}

void Animator::OnDisable() {
    wasDisabled_ = true;
}

void Animator::Update() {
    Advance(updateMode_ == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace engine
