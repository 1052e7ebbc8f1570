/*
 * Maps progress to eased progress with a closed formula per curve. Evaluate first settles the end
 * points and the default parameters, then picks the formula; BounceOut and ElasticShift hold what
 * several cases share. In-out curves squeeze the in shape into the first half and the out shape
 * into the second, meeting at 0.5.
 */
#include "platform/tween/Easing.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;

// Four parabolas that meet at 1. 7.5625 is 2.75 squared, so the first reaches 1 at t = 1 / 2.75;
// the later ones shift t to their own centre and dip to 0.75, 0.9375 and 0.984375. At t = 0.5 the
// second applies: t becomes about -0.045 and the result is about 0.766.
float BounceOut(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// Phase shift of the elastic sine. At a = 1 both forms agree on p / 4, which is 0.075 for the
// default period; a = 2 gives p / 12. Below 1 the asin would have no real result, hence the first
// branch.
float ElasticShift(float a, float p) {
    return a < 1 ? p / 4 : p / kTwoPi * std::asin(1 / a);
}
}  // namespace

float Easing::Evaluate(Ease ease, float t, float overshootOrAmplitude, float period) {
    // The formulas alone can miss the ends: InExpo would give about 0.001 at 0. Returning here
    // makes them exact and keeps the square roots below in range.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // One argument serves two curve families with different defaults, so both readings are
    // prepared.
    const float s = overshootOrAmplitude > 0 ? overshootOrAmplitude : kDefaultOvershoot;
    const float a = overshootOrAmplitude > 0 ? overshootOrAmplitude : kDefaultAmplitude;
    const float p = period > 0 ? period : kDefaultPeriod;
    switch (ease) {
        case Ease::Unset:
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            float u = 2 * t - 2;
            return 0.5f * u * u * u + 1;
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            float u = t - 1;
            return 1 - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8 * t * t * t * t;
            float u = t - 1;
            return 1 - 8 * u * u * u * u;
        }
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint: {
            float u = t - 1;
            return 1 + u * u * u * u * u;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16 * t * t * t * t * t;
            float u = t - 1;
            return 1 + 16 * u * u * u * u * u;
        }
        case Ease::InExpo:
            return std::exp2(10 * (t - 1));
        case Ease::OutExpo:
            return 1 - std::exp2(-10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? 0.5f * std::exp2(20 * t - 10) : 1 - 0.5f * std::exp2(-20 * t + 10);
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: {
            float u = t - 1;
            return std::sqrt(1 - u * u);
        }
        case Ease::InOutCirc: {
            if (t < 0.5f) return 0.5f * (1 - std::sqrt(1 - 4 * t * t));
            float u = 2 * t - 2;
            return 0.5f * (std::sqrt(1 - u * u) + 1);
        }
        case Ease::InElastic: {
            float sh = ElasticShift(a, p);
            float u = t - 1;
            return -(a * std::exp2(10 * u) * std::sin((u - sh) * kTwoPi / p));
        }
        case Ease::OutElastic: {
            float sh = ElasticShift(a, p);
            return a * std::exp2(-10 * t) * std::sin((t - sh) * kTwoPi / p) + 1;
        }
        case Ease::InOutElastic: {
            // A period passed in is used unstretched; only the default grows, to 0.45.
            float pp = period > 0 ? period : kDefaultPeriod * 1.5f;
            float sh = ElasticShift(a, pp);
            float u = 2 * t - 1;
            if (u < 0) return -0.5f * a * std::exp2(10 * u) * std::sin((u - sh) * kTwoPi / pp);
            return 0.5f * a * std::exp2(-10 * u) * std::sin((u - sh) * kTwoPi / pp) + 1;
        }
        case Ease::InBack:
            // Negative while t is below s / (s + 1), about 0.63 at the default overshoot: t = 0.5
            // gives about -0.088.
            return t * t * ((s + 1) * t - s);
        case Ease::OutBack: {
            float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::InOutBack: {
            float s2 = s * 1.525f;
            float u = 2 * t;
            if (u < 1) return 0.5f * (u * u * ((s2 + 1) * u - s2));
            u -= 2;
            return 0.5f * (u * u * ((s2 + 1) * u + s2) + 2);
        }
        case Ease::InBounce:
            return 1 - BounceOut(1 - t);
        case Ease::OutBounce:
            return BounceOut(t);
        case Ease::InOutBounce:
            // Each half runs a whole bounce at double speed: t = 0.25 gives 0.5 * (1 - 0.766),
            // about 0.117.
            return t < 0.5f ? 0.5f * (1 - BounceOut(1 - 2 * t)) : 0.5f * BounceOut(2 * t - 1) + 0.5f;
    }
    return t;
}

}  // namespace engine
