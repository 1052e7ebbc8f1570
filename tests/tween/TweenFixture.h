#pragma once

#include <gtest/gtest.h>

#include "platform/tween/Tweens.h"
#include "platform/ui/Screen.h"
#include "tests/support/TestWorld.h"

namespace tween_test {

// A world stepped at 60 frames per second, with the default easing and a fixed shake seed.
class TweenFixture : public ::testing::Test {
  protected:
    TweenFixture() {
        engine::Screen::Reset();
        engine::Tweens::SetDefaultEase(engine::Ease::OutQuad);
        engine::Tweens::SetRandomSeed(12345);
    }
    ~TweenFixture() override { engine::Screen::Reset(); }

    static constexpr double kFrame = 1.0 / 60.0;
    void Frames(int n) { world.Frames(n, kFrame); }
    // Seconds of frames (rounded to whole frames).
    void Run(double seconds) { world.RunFor(seconds, kFrame); }

    testing_support::TestWorld world;
};

}  // namespace tween_test
