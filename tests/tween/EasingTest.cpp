/*
 * Checks easing curves, which map a progress from 0 to 1 to an eased value. A table compares
 * single points of the named curves with known values, while the plain tests check what whole
 * groups share: exact end values and the midpoint of the in-out curves. The last test covers the
 * extra overshoot argument of the back curve.
 */
#include <gtest/gtest.h>

#include "platform/tween/Easing.h"

using engine::Ease;
using engine::Easing;

namespace {

// One table row: at progress t the curve must give the expected value. InQuad at 0.25 gives 0.25 *
// 0.25 = 0.0625, and OutQuad at 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
struct Point {
    Ease ease;
    float t;
    float expected;
};

// Needs a suite name different from the plain tests below, because GoogleTest wants all tests of
// one suite to share the same fixture class.
class EasingTable : public ::testing::TestWithParam<Point> {};

TEST_P(EasingTable, MatchesTheReferenceValue) {
    const Point& p = GetParam();
    EXPECT_NEAR(Easing::Evaluate(p.ease, p.t), p.expected, 1e-5f)
        << static_cast<int>(p.ease) << " at " << p.t;
}

// Reference values worked out by hand from the curves' closed forms.
INSTANTIATE_TEST_SUITE_P(
    Curves, EasingTable,
    ::testing::Values(Point{Ease::Linear, 0.3f, 0.3f}, Point{Ease::InSine, 0.5f, 0.29289322f},
                      Point{Ease::OutSine, 0.5f, 0.70710678f}, Point{Ease::InOutSine, 0.25f, 0.14644661f},
                      Point{Ease::InQuad, 0.25f, 0.0625f}, Point{Ease::OutQuad, 0.25f, 0.4375f},
                      Point{Ease::InOutQuad, 0.25f, 0.125f}, Point{Ease::InOutQuad, 0.75f, 0.875f},
                      Point{Ease::InCubic, 0.5f, 0.125f}, Point{Ease::OutCubic, 0.5f, 0.875f},
                      Point{Ease::InOutCubic, 0.25f, 0.0625f}, Point{Ease::InOutCubic, 0.75f, 0.9375f},
                      Point{Ease::InQuart, 0.5f, 0.0625f}, Point{Ease::OutQuart, 0.5f, 0.9375f},
                      Point{Ease::InOutQuart, 0.25f, 0.03125f}, Point{Ease::InQuint, 0.5f, 0.03125f},
                      Point{Ease::OutQuint, 0.5f, 0.96875f}, Point{Ease::InOutQuint, 0.75f, 0.984375f},
                      Point{Ease::InExpo, 0.5f, 0.03125f}, Point{Ease::OutExpo, 0.5f, 0.96875f},
                      Point{Ease::InOutExpo, 0.25f, 0.015625f}, Point{Ease::InCirc, 0.5f, 0.13397460f},
                      Point{Ease::OutCirc, 0.5f, 0.86602540f}, Point{Ease::InOutCirc, 0.25f, 0.0669873f},
                      Point{Ease::InElastic, 0.5f, -0.015625f}, Point{Ease::OutElastic, 0.5f, 1.015625f},
                      Point{Ease::InOutElastic, 0.25f, 0.0119694f}, Point{Ease::InBack, 0.5f, -0.0876975f},
                      Point{Ease::OutBack, 0.5f, 1.0876975f}, Point{Ease::InOutBack, 0.25f, -0.0996818f},
                      Point{Ease::InBounce, 0.5f, 0.234375f}, Point{Ease::OutBounce, 0.5f, 0.765625f},
                      Point{Ease::OutBounce, 0.25f, 0.47265625f},
                      Point{Ease::InOutBounce, 0.25f, 0.1171875f}));

TEST(Easing, EveryCurveStartsAtExactlyZeroAndEndsAtExactlyOne) {
    // Walks the enum by number, so it relies on the values having no gaps and on InOutBounce being
    // the last; a curve added after that one would go untested.
    for (int e = static_cast<int>(Ease::Unset); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        // Exact comparison, unlike the table: a motion has to land on its end value with no
        // rounding residue.
        EXPECT_EQ(Easing::Evaluate(static_cast<Ease>(e), 0), 0.0f) << e;
        EXPECT_EQ(Easing::Evaluate(static_cast<Ease>(e), 1), 1.0f) << e;
    }
}

TEST(Easing, InOutCurvesAreHalfwayAtTheMiddle) {
    for (Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
                   Ease::InOutExpo, Ease::InOutCirc, Ease::InOutElastic, Ease::InOutBack, Ease::InOutBounce})
        EXPECT_NEAR(Easing::Evaluate(e, 0.5f), 0.5f, 1e-5f) << static_cast<int>(e);
}

TEST(Easing, BackOvershootIsTunable) {
    // With no overshoot the back curve is a plain cubic.
    EXPECT_NEAR(Easing::Evaluate(Ease::InBack, 0.5f, 1e-9f), 0.125f, 1e-5f);
}

}  // namespace
