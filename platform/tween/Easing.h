#pragma once

#include "platform/tween/Ease.h"

namespace engine {

// Evaluates the easing curves: progress 0..1 in, eased progress out (back and elastic leave [0, 1] on
// the way). Every curve gives exactly 0 at 0 and exactly 1 at 1, so a finished tween lands on its end
// value.
class Easing {
  public:
    // Overshoot of the back curves.
    static constexpr float kDefaultOvershoot = 1.70158f;
    // Amplitude and period of the elastic curves (the in-out curve stretches the period by 1.5).
    static constexpr float kDefaultAmplitude = 1.0f;
    static constexpr float kDefaultPeriod = 0.3f;

    // overshootOrAmplitude is the back curves' overshoot or the elastic curves' amplitude; a value of 0
    // or below, like period 0 or below, takes the default. Unset evaluates as linear.
    static float Evaluate(Ease ease, float t, float overshootOrAmplitude = 0, float period = 0);
};

}  // namespace engine
