#pragma once

#include <functional>
#include <memory>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenId.h"

namespace engine {

class Object;
class TweenManager;

// How a tween repeats: from the start each time, or back and forth.
enum class LoopType { Restart, Yoyo };

// One running animation: a duration, options and callbacks, and the code that writes the value. Tweens
// are made by Tweens (or the light library) and run in the frame's tween phase until they finish or are
// killed; a finished or killed tween is inert, so holding on to one is always safe.
//
// Life of a tween: it waits out its delay (writing nothing), then starts (the start callback runs, then
// the start values are read from the target), then writes a value every frame; each finished loop runs
// the step-complete callback, and the last one writes the exact end value, runs the update, step-complete
// and complete callbacks, and the kill callback. A tween whose target has been destroyed is dropped
// before it writes again, with no callback at all.
class Tween : public std::enable_shared_from_this<Tween> {
  public:
    // A callback without arguments.
    using Callback = std::function<void()>;

    // Seconds to wait before starting; only the first loop waits.
    Tween& SetDelay(float seconds);
    // Loop count (-1 endless) and how the loops run. One loop is the default.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetEase(Ease ease, float overshootOrAmplitude = 0, float period = 0);
    // Runs on unscaled time (going on while the time scale is 0) instead of game time.
    Tween& SetUnscaled(bool unscaled = true);
    // A tag for kill and complete by id.
    Tween& SetId(TweenId id);
    // The thing the tween animates, for kill and complete by target. With an object, the tween also stops
    // (silently) once that object is destroyed.
    Tween& SetTarget(const void* target);
    Tween& SetTarget(const void* target, const Object& lifetime);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // Swaps the ends: the tween runs from the given value to the one the target has when it starts.
    Tween& From();
    // Callbacks: after the delay; each frame; each loop's end; the end; and when the tween dies.
    Tween& OnStart(Callback cb);
    Tween& OnUpdate(Callback cb);
    Tween& OnStepComplete(Callback cb);
    Tween& OnComplete(Callback cb);
    Tween& OnKill(Callback cb);

    // Jumps to the end (starting first when it has not started), runs the callbacks and ends the tween.
    // Calling it again, also from its own callbacks, does nothing. An endless tween ends at the end of the
    // loop under way.
    void Complete();
    // Ends the tween where it stands; only the kill callback runs. With complete, the same as Complete.
    void Kill(bool complete = false);
    // Stops advancing (the delay too) until Play.
    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }

    // Not yet finished or killed.
    bool IsActive() const { return active_; }
    bool IsPlaying() const { return active_ && !paused_; }
    // The delay is over and the start values have been read.
    bool IsStarted() const { return started_; }
    // The options as set.
    float duration() const { return duration_; }
    float delay() const { return delay_; }
    int loops() const { return loops_; }
    LoopType loopType() const { return loopType_; }
    Ease ease() const { return ease_; }
    bool unscaled() const { return unscaled_; }
    const TweenId& id() const { return id_; }
    const void* target() const { return target_; }
    // Loops finished so far.
    int completedLoops() const { return completedLoops_; }
    // Seconds played since the start (delay excluded).
    float elapsed() const { return static_cast<float>(position_); }

    // Made by the library; the two hooks read the start values and write the value for an eased
    // progress (0 start, 1 end, beyond for overshooting curves).
    Tween(float duration, std::function<void(Tween&)> capture, std::function<void(float)> apply);
    bool relative() const { return relative_; }
    bool from() const { return from_; }

  private:
    friend class TweenManager;
    // Moves on by dt seconds; false once the tween is over.
    bool Advance(float dt);
    void Start();
    void ApplyAt(float progress);
    void Finish();
    void Run(const Callback& cb);
    bool TargetGone() const;

    float duration_;
    float delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Ease ease_ = Ease::Unset;
    float overshoot_ = 0, period_ = 0;
    bool unscaled_ = false;
    TweenId id_;
    const void* target_ = nullptr;
    std::weak_ptr<void> life_;
    bool watchesLife_ = false;
    bool relative_ = false;
    bool from_ = false;
    Callback onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;
    std::function<void(Tween&)> capture_;
    std::function<void(float)> apply_;

    bool active_ = true;
    bool paused_ = false;
    bool started_ = false;
    bool completing_ = false;
    double delayElapsed_ = 0;  // double: frame deltas add up without drifting below the duration
    double position_ = 0;
    int completedLoops_ = 0;
};

// What callers keep of a tween.
using TweenRef = std::shared_ptr<Tween>;

}  // namespace engine
