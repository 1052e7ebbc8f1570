/*
 * Checks the light tween calls that write a float, fade a canvas group or move a transform,
 * stepped frame by frame through the shared fixture. The returned handle takes the delay, repeat
 * count and completion action, and it also cancels the motion or tells whether it still runs.
 * Values follow game time, so a time scale of 0 holds them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Time.h"
#include "platform/tween/LightTween.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/tween/TweenFixture.h"

using namespace engine;

namespace {

class LightTweenTest : public tween_test::TweenFixture {};

TEST_F(LightTweenTest, LinearMotionOnGameTimeWithAFirstLoopDelay) {
    std::vector<float> written;
    auto h = LightTween::Value(0, 1, 0.5f, [&](float v) { written.push_back(v); });
    h.SetDelay(1);
    Run(0.9);
    EXPECT_TRUE(written.empty());  // nothing is written during the delay
    // Now 1.25 s have passed: 1 s of delay and half of the 0.5 s motion. One frame moves the value
    // by 1/30, which the tolerance of 0.04 covers.
    Run(0.35);
    ASSERT_FALSE(written.empty());
    EXPECT_NEAR(written.back(), 0.5f, 0.04f);  // linear: half-way after half the time
    Time::SetTimeScale(0);
    float held = written.back();
    Run(1);
    EXPECT_EQ(written.back(), held);
    Time::SetTimeScale(1);
    Run(0.3);
    EXPECT_EQ(written.back(), 1);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(LightTweenTest, CompletionRunsOnceAndCancelDropsIt) {
    GameObject* go = world.Create("Toast");
    auto* group = go->AddComponent<CanvasGroup>();
    group->SetAlpha(0);
    int fadedIn = 0, replaced = 0;
    LightTweenHandle first = LightTween::Alpha(*group, 1, 0.5f);
    first.SetOnComplete([&] { ++replaced; });
    Run(0.2);
    // A second request replaces the running one: cancelled, its action never runs.
    first.Cancel();
    EXPECT_FALSE(first.IsRunning());
    float from = group->alpha();
    // The cancelled fade leaves alpha where it stopped and this one starts from there; a restart
    // from 0 would fail the check after the next frame.
    LightTweenHandle second = LightTween::Alpha(*group, 1, 0.5f);
    second.SetOnComplete([&] { ++fadedIn; });
    Frames(1);
    EXPECT_GE(group->alpha(), from);
    Run(0.6);
    EXPECT_EQ(group->alpha(), 1);
    EXPECT_EQ(fadedIn, 1);
    EXPECT_EQ(replaced, 0);
    LightTween::Cancel(second);  // cancelling a finished motion is harmless
    EXPECT_EQ(fadedIn, 1);
}

TEST_F(LightTweenTest, MoveReachesThePointAndRepeatsWithoutTheDelay) {
    GameObject* go = world.Create("Logo");
    LightTween::Move(go->transform(), {0, 10, 0}, 0.5f);
    Run(0.6);
    EXPECT_EQ(go->transform().position(), Vector3(0, 10, 0));

    int runs = 0;
    std::vector<float> values;
    auto h = LightTween::Value(0, 1, 0.5f, [&](float v) { values.push_back(v); });
    // The delay counts once. Taken before each run it would stretch the whole to 2 s, and the
    // completion would not have run by 1.55 s.
    h.SetDelay(0.5f).SetRepeat(2).SetOnComplete([&] { ++runs; });
    Run(1.55);  // 0.5 s delay, then two runs of 0.5 s back to back
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(values.back(), 1);
}

}  // namespace
