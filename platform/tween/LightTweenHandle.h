#pragma once

#include <functional>

#include "platform/tween/Tween.h"

namespace engine {

// The handle the light library gives back: it sets the few options that library has and cancels the
// motion. An empty handle (default-made) is never running.
class LightTweenHandle {
  public:
    // An empty handle.
    LightTweenHandle() = default;
    // A handle over a tween of the main library.
    explicit LightTweenHandle(TweenRef tween) : tween_(std::move(tween)) {}

    // Waits before the first run; nothing is written meanwhile.
    LightTweenHandle& SetDelay(float seconds);
    // Runs the action when the motion completes (not when it is cancelled).
    LightTweenHandle& SetOnComplete(std::function<void()> action);
    // Plays the motion count times from the start (-1 endless); the delay comes only before the first.
    LightTweenHandle& SetRepeat(int count);
    // True until the motion completes or is cancelled.
    bool IsRunning() const { return tween_ && tween_->IsActive(); }
    // Stops the motion where it stands; its completion action does not run.
    void Cancel();

  private:
    TweenRef tween_;
};

}  // namespace engine
