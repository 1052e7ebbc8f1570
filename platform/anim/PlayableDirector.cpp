/*
 * Moves a clock along a timeline and fires the signals it passes. Update feeds Advance, which cuts
 * the step at the timeline's end, fires that stretch through FireBetween, then holds, stops or
 * begins another pass. Reactions run inside this loop and may call back into the director; a
 * changed generation_ tells FireBetween to drop the rest of the step.
 */
#include "PlayableDirector.h"

#include <algorithm>
#include <vector>

#include "SignalReceiver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace engine {

void PlayableDirector::SetPlayableAsset(std::shared_ptr<TimelineAsset> asset) {
    // Stopped before the swap, so listeners of stopped still find the old timeline set.
    if (state_ != State::Stopped) Stop();
    asset_ = std::move(asset);
    ++generation_;
}

void PlayableDirector::Play() {
    if (!asset_) return;
    if (state_ == State::Playing) return;
    if (state_ == State::Paused) {
        // Resuming keeps the time and does not raise played.
        state_ = State::Playing;
        return;
    }
    state_ = State::Playing;
    time_ = 0;
    passStart_ = true;
    ++generation_;
    played.Invoke();
}

void PlayableDirector::Stop() {
    bool was = state_ != State::Stopped;
    state_ = State::Stopped;
    time_ = 0;
    passStart_ = false;
    ++generation_;
    // Raised last, so a listener may call Play at once without the resets above undoing it.
    if (was) stopped.Invoke();
}

void PlayableDirector::Pause() {
    if (state_ == State::Playing) state_ = State::Paused;
}

void PlayableDirector::SetTime(double t) {
    time_ = std::clamp(t, 0.0, duration());
    // A signal exactly at t counts as already passed.
    passStart_ = false;
}

void PlayableDirector::OnEnable() {
    if (playOnAwake_) Play();
}

void PlayableDirector::OnDisable() {
    // A cut scene whose object goes away ends with it; played again, it starts over.
    if (state_ != State::Stopped) Stop();
}

void PlayableDirector::Update() {
    double dt =
        updateMode_ == DirectorUpdateMode::UnscaledGameTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    Advance(dt);
}

void PlayableDirector::Fire(const std::string& signal) {
    for (SignalReceiver* r : gameObject().GetComponents<SignalReceiver>())
        if (r->enabled()) r->Receive(signal);
    signalFired.Invoke(signal);
}

bool PlayableDirector::FireBetween(double from, double to, bool inclusiveStart) {
    std::uint64_t gen = generation_;
    // A copy of the signal list: a reaction may add signals or change the timeline.
    const std::vector<TimelineSignal> signals = asset_->signals();
    for (const TimelineSignal& s : signals) {
        // While Hold rests at the end, from and to are equal, so the open start keeps a signal
        // there from firing every frame.
        bool after = inclusiveStart ? s.time >= from : s.time > from;
        if (!after || s.time > to) continue;
        Fire(s.name);
        if (generation_ != gen || state_ != State::Playing) return false;
    }
    return true;
}

void PlayableDirector::Advance(double dt) {
    if (state_ != State::Playing || !asset_ || dt < 0) return;
    const double length = asset_->duration();
    double left = dt;
    for (;;) {
        double target = std::min(time_ + left, length);
        double from = time_;
        bool inclusive = passStart_;
        passStart_ = false;
        // With length 10, time 9.5 and a step of 1.2, this pass uses 0.5 and leaves 0.7 for the
        // next one when looping.
        left -= target - from;
        time_ = target;
        if (!FireBetween(from, target, inclusive)) return;
        if (time_ < length) return;
        // The end of the timeline.
        if (wrap_ == DirectorWrapMode::Hold) return;
        if (wrap_ == DirectorWrapMode::None) {
            Stop();
            return;
        }
        // Loop: a pass of no length would spin for ever.
        if (length <= 0) return;
        time_ = 0;
        // A signal at 0 is due again; if no time is left, it fires on the next step.
        passStart_ = true;
        if (left <= 0) return;
    }
}

}  // namespace engine
