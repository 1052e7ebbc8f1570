// Named animator states: jumps, cross-fades and state lengths from data.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "tests/support/TestWorld.h"

using testing_support::TestWorld;
using namespace engine;

namespace {

// The driver figure's states, as content would author them.
constexpr const char* kDriver = R"({
  "name": "Driver",
  "default": "Idle",
  "states": [
    {"name": "Walk3", "length": 1.5},
    {"name": "Idle", "length": 2.0, "loop": true},
    {"name": "Idle1ShakeHand", "length": 2.4},
    {"name": "Gangnam Style", "length": 8.0, "loop": true, "speed": 2.0}
  ]
})";

// Plays named states on an Animator built from the JSON above and checks which state it is in and
// how far along. SetUp loads the controller, then each test calls Play or CrossFade and moves the
// clock with world.RunFor. During a blend the old state stays current and the target is reported
// as the next state. Time checks allow a small tolerance because the clock advances in frames.
class AnimatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        animator = world.Create("Driver")->AddComponent<Animator>();
        animator->SetController(AnimatorController::FromJson(kDriver));
        // A fatal failure here makes gtest skip the test body, so no test runs on an animator
        // without states.
        ASSERT_NE(animator->controller(), nullptr);
    }
    TestWorld world;
    // Not owned here: the component belongs to its game object in the world.
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateWithLengthsFromData) {
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(animator->GetStateLength("Walk3"), 1.5f);
    EXPECT_FLOAT_EQ(animator->GetStateLength("Idle1ShakeHand"), 2.4f);
    // An unknown name gives length zero, so a caller that waits for the state's length does not
    // wait at all.
    EXPECT_FLOAT_EQ(animator->GetStateLength("Unknown"), 0.0f);
}

TEST_F(AnimatorTest, CrossFadeBlendsForItsDurationThenEndsInTheTarget) {
    animator->Play("Walk3");
    world.RunFor(1.0);
    animator->CrossFade("Idle1ShakeHand", 0.4f);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_EQ(animator->currentStateName(), "Walk3");
    EXPECT_EQ(animator->GetNextStateInfo().name, "Idle1ShakeHand");

    world.RunFor(0.2);
    EXPECT_TRUE(animator->IsInTransition());
    // Halfway through the blend: 0.2 s of 0.4 s.
    EXPECT_NEAR(animator->transitionProgress(), 0.5f, 0.05f);

    // Brings the total to 0.45 s, just past the 0.4 s blend.
    world.RunFor(0.25);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(animator->currentStateName(), "Idle1ShakeHand");
    // The target played during the blend: it is as far in as the blend was long.
    EXPECT_NEAR(animator->GetCurrentStateInfo().time, 0.45f, 0.02f);
}

TEST_F(AnimatorTest, CrossFadeEndsInTheTargetAlsoWhenInterruptedOrInstant) {
    struct Case {
        const char* label;
        float firstDuration;
        float secondDuration;
    };
    // The second fade starts 0.1 s into the first, while that one is still blending. Zero and
    // negative durations must act as a direct switch.
    for (Case c : {Case{"fade over a fade", 0.4f, 0.4f}, Case{"zero duration", 0.4f, 0.0f},
                   Case{"negative duration", 0.4f, -1.0f}}) {
        SCOPED_TRACE(c.label);
        animator->Play("Idle");
        animator->CrossFade("Walk3", c.firstDuration);
        world.RunFor(0.1);
        animator->CrossFade("Gangnam Style", c.secondDuration);
        // Longer than the longest second fade of 0.4 s, so no blend may be left in any case.
        world.RunFor(0.5);
        EXPECT_EQ(animator->currentStateName(), "Gangnam Style");
        EXPECT_FALSE(animator->IsInTransition());
    }
}

TEST_F(AnimatorTest, PlayJumpsAtOnceAndCancelsABlend) {
    std::vector<std::string> entered;
    // Added after the default state was entered, so Idle does not appear in the list.
    animator->stateEntered.Add([&](const std::string& s) { entered.push_back(s); });
    animator->CrossFade("Walk3", 0.4f);
    // The second argument is a fraction of the state's length: 0.5 of 8 s starts it at 4 s.
    animator->Play("Gangnam Style", 0.5f);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(animator->currentStateName(), "Gangnam Style");
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.5f);
    world.RunFor(1.0);
    // This state plays at twice the speed: one second moves it two seconds on.
    EXPECT_NEAR(animator->GetCurrentStateInfo().time, 6.0f, 0.05f);
    // Walk3 is missing because its blend was cancelled before it became the current state.
    EXPECT_EQ(entered, (std::vector<std::string>{"Gangnam Style"}));
}

TEST_F(AnimatorTest, UnknownStateIsLoggedAndChangesNothing) {
    animator->Play("Walk3");
    animator->Play("Wheelie");
    animator->CrossFade("Wheelie", 0.4f);
    EXPECT_EQ(animator->currentStateName(), "Walk3");
    EXPECT_FALSE(animator->IsInTransition());
    // One warning from Play and one from CrossFade.
    EXPECT_EQ(world.log().Lines(LogLevel::Warning).size(), 2u);
}

TEST_F(AnimatorTest, GameTimeStandsStillAtScaleZeroUnlessUnscaled) {
    animator->Play("Walk3");
    Time::SetTimeScale(0);
    world.RunFor(0.5);
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().time, 0.0f);
    animator->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    world.RunFor(0.5);
    // Counts the second run alone: the half second spent at scale zero is not made up for.
    EXPECT_NEAR(animator->GetCurrentStateInfo().time, 0.5f, 0.02f);
    // The scale is global, so it has to be put back for the tests that follow.
    Time::SetTimeScale(1);
}

TEST_F(AnimatorTest, ReEnablingStartsFromTheDefaultStateUnlessTheStateIsKept) {
    animator->Play("Walk3");
    animator->gameObject().SetActive(false);
    animator->gameObject().SetActive(true);
    EXPECT_EQ(animator->currentStateName(), "Idle");

    animator->SetKeepStateOnDisable(true);
    animator->CrossFade("Walk3", 0.4f);
    // Switches off the component, where the first half switched off the whole object. With the
    // state kept, even an unfinished blend goes on.
    animator->SetEnabled(false);
    animator->SetEnabled(true);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_EQ(animator->GetNextStateInfo().name, "Walk3");
}

TEST(AnimatorControllerTest, BadDataGivesNoControllerAndAnError) {
    TestWorld world;
    // Three different faults: text that does not parse, an object without a state list, and a
    // state without a name.
    for (const char* text : {"not json", R"({"name": "x"})", R"({"states": [{"length": 1}]})"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(AnimatorController::FromJson(text), nullptr);
    }
    EXPECT_EQ(world.log().Lines(LogLevel::Error).size(), 3u);
}

}  // namespace
