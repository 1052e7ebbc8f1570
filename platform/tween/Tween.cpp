/*
 * Runs one animation from its delay through its loops to its end. Advance adds a time step, calls
 * Start once the delay is over, then turns the position into a loop number and a progress that
 * ApplyAt eases and hands to apply_. Finish writes the last value and runs the closing callbacks;
 * Complete gets there early, while Kill(false) stops in place. A callback may end the tween, so
 * active_ is read again after Start and between loop callbacks.
 */
#include "platform/tween/Tween.h"

#include <cmath>

#include "platform/engine/Object.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tweens.h"

namespace engine {

Tween::Tween(float duration, std::function<void(Tween&)> capture, std::function<void(float)> apply)
    : duration_(duration < 0 ? 0 : duration), capture_(std::move(capture)), apply_(std::move(apply)) {}

Tween& Tween::SetDelay(float seconds) {
    delay_ = seconds < 0 ? 0 : seconds;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    // A count of 0 plays once, and any negative count becomes -1, endless.
    loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    loopType_ = type;
    return *this;
}
Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    ease_ = ease;
    overshoot_ = overshootOrAmplitude;
    period_ = period;
    return *this;
}
Tween& Tween::SetUnscaled(bool unscaled) {
    unscaled_ = unscaled;
    return *this;
}
Tween& Tween::SetId(TweenId id) {
    id_ = std::move(id);
    return *this;
}
Tween& Tween::SetTarget(const void* target) {
    target_ = target;
    // Without a lifetime the tween cannot notice that its target is gone, so a watch set earlier
    // is dropped.
    watchesLife_ = false;
    life_.reset();
    return *this;
}
Tween& Tween::SetTarget(const void* target, const Object& lifetime) {
    target_ = target;
    life_ = lifetime.LifeToken();
    watchesLife_ = true;
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    relative_ = relative;
    return *this;
}
Tween& Tween::From() {
    from_ = true;
    return *this;
}
Tween& Tween::OnStart(Callback cb) {
    onStart_ = std::move(cb);
    return *this;
}
Tween& Tween::OnUpdate(Callback cb) {
    onUpdate_ = std::move(cb);
    return *this;
}
Tween& Tween::OnStepComplete(Callback cb) {
    onStepComplete_ = std::move(cb);
    return *this;
}
Tween& Tween::OnComplete(Callback cb) {
    onComplete_ = std::move(cb);
    return *this;
}
Tween& Tween::OnKill(Callback cb) {
    onKill_ = std::move(cb);
    return *this;
}

bool Tween::TargetGone() const {
    return watchesLife_ && life_.expired();
}

void Tween::Run(const Callback& cb) {
    if (!cb) return;
    // Keep this tween alive through its own callback, which may drop the last outside reference.
    auto self = shared_from_this();
    // The callback may replace the very field cb refers to, for example by calling OnUpdate again;
    // the copy keeps the running function and its captures alive.
    Callback copy = cb;
    copy();
}

void Tween::Start() {
    started_ = true;
    // The start callback may still set the scene up; the start values are read after it.
    Run(onStart_);
    // The callback may have killed the tween or destroyed the target, so both are checked before
    // capture_ runs.
    if (active_ && !TargetGone() && capture_) capture_(*this);
}

void Tween::ApplyAt(float progress) {
    Ease e = ease_ == Ease::Unset ? Tweens::defaultEase() : ease_;
    if (apply_) apply_(Easing::Evaluate(e, progress, overshoot_, period_));
}

void Tween::Finish() {
    if (!active_) return;
    // Where the last loop ends: a yoyo with an even number of loops is back at the start.
    float end = 1;
    if (loopType_ == LoopType::Yoyo) {
        // Loops count from 0 and odd ones run backwards: 2 loops end on loop 1 at 0, 3 loops end
        // on loop 2 at 1. An endless tween ends on the loop it is in.
        int lastLoop = loops_ < 0 ? completedLoops_ : loops_ - 1;
        end = lastLoop % 2 == 1 ? 0.0f : 1.0f;
    }
    ApplyAt(end);
    if (loops_ < 0 || completedLoops_ < loops_) ++completedLoops_;
    Run(onUpdate_);
    Run(onStepComplete_);
    Run(onComplete_);
    active_ = false;
    Run(onKill_);
}

void Tween::Complete() {
    if (!active_ || completing_) return;
    // Set before any callback runs, so a callback that calls Complete again returns at once.
    completing_ = true;
    if (TargetGone()) {
        active_ = false;
        return;
    }
    // Only the delay is skipped: the start values must still be captured before the end value is
    // written.
    if (!started_) {
        delayElapsed_ = delay_;
        Start();
        if (!active_) return;
    }
    Finish();
}

void Tween::Kill(bool complete) {
    if (complete) {
        Complete();
        return;
    }
    if (!active_) return;
    active_ = false;
    Run(onKill_);
}

bool Tween::Advance(float dt) {
    if (!active_) return false;
    if (TargetGone()) {
        active_ = false;
        return false;
    }
    if (paused_) return true;
    double step = dt;
    if (!started_) {
        delayElapsed_ += dt;
        if (delayElapsed_ < delay_) return true;
        step = delayElapsed_ - delay_;  // the part of this frame after the delay
        Start();
        if (!active_) return false;
        if (TargetGone()) {
            active_ = false;
            return false;
        }
    }
    position_ += step;
    // Avoids dividing by zero below; even an endless tween ends on this step.
    if (duration_ <= 0) {
        completing_ = true;
        Finish();
        return false;
    }
    int loopsDone = static_cast<int>(std::floor(position_ / duration_));
    if (loops_ >= 0 && loopsDone >= loops_) {
        // One short of the total, because Finish counts the last loop itself.
        completedLoops_ = loops_ - 1;
        completing_ = true;
        Finish();
        return false;
    }
    // With a duration of 2, position 2.5 is loop 1 at progress 0.25, which a yoyo flips to 0.75.
    float progress = static_cast<float>((position_ - static_cast<double>(loopsDone) * duration_) / duration_);
    if (loopType_ == LoopType::Yoyo && loopsDone % 2 == 1) progress = 1 - progress;
    int newSteps = loopsDone - completedLoops_;
    ApplyAt(progress);
    Run(onUpdate_);
    // One long step can pass several loops, each with its own callback; a kill inside one stops
    // the rest.
    for (int i = 0; i < newSteps && active_; ++i) {
        ++completedLoops_;
        Run(onStepComplete_);
    }
    return active_;
}

}  // namespace engine
