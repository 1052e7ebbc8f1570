// The frame loop: the order of phases, time keeping, the physics accumulator and the dispatcher.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "tests/support/Recorder.h"
#include "tests/support/TestWorld.h"

using testing_support::Journal;
using testing_support::Recorder;
using testing_support::TestWorld;
using namespace engine;

namespace {

class PhaseProbe : public Component {
  public:
    explicit PhaseProbe(std::shared_ptr<Journal> j) : journal(std::move(j)) {}
    std::shared_ptr<Journal> journal;
    Routine Loop() {
        for (;;) {
            co_await NextFrame{};
            journal->push_back("routine");
            co_await WaitForEndOfFrame{};
            journal->push_back("end of frame");
        }
    }

  protected:
    void Start() override {
        journal->push_back("Start");
        StartCoroutine(Loop());
    }
    void FixedUpdate() override { journal->push_back("FixedUpdate"); }
    void Update() override { journal->push_back("Update"); }
    void LateUpdate() override { journal->push_back("LateUpdate"); }
};

TEST(FrameLoop, PhasesRunInTheDocumentedOrder) {
    TestWorld world;
    auto j = std::make_shared<Journal>();
    Engine& e = world.engine();
    e.AddHook(FramePhase::Input, [j] { j->push_back("input"); });
    e.AddHook(FramePhase::PhysicsStep, [j] { j->push_back("physics"); });
    e.AddHook(FramePhase::Tweens, [j] { j->push_back("tweens"); });
    e.AddHook(FramePhase::Render, [j] { j->push_back("render"); });
    e.AddHook(FramePhase::FrameEnd, [j] { j->push_back("frame end"); });
    world.Create("p")->AddComponent<PhaseProbe>(j);
    world.Frame(0.02);  // first frame: Start, and the routine begins waiting
    j->clear();
    e.dispatcher().Post([j] { j->push_back("dispatched"); });
    world.Frame(0.02);
    EXPECT_EQ(*j, (Journal{"input", "dispatched", "FixedUpdate", "physics", "Update", "routine", "tweens",
                           "LateUpdate", "render", "end of frame", "frame end"}));
}

TEST(FrameLoop, PhysicsStepsComeFromAnAccumulatorOfGameTime) {
    TestWorld world;
    int steps = 0;
    world.engine().AddHook(FramePhase::PhysicsStep, [&] {
        ++steps;
        EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f) << "a step sees the fixed step length";
    });
    world.Frames(10, 0.005);  // 0.05 s: two whole steps
    EXPECT_EQ(steps, 2);
    Time::SetTimeScale(0);
    world.Frames(10, 0.1);
    EXPECT_EQ(steps, 2) << "no physics while the game is stopped";
    Time::SetTimeScale(1);
    world.Frame(5.0);  // a long hitch is cut to a third of a second
    EXPECT_LE(steps, 2 + 17);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
}

TEST(FrameLoop, GameTimeStandsStillAtScaleZeroWhileRealTimeGoesOn) {
    TestWorld world;
    world.Frames(10, 0.1);
    Time::SetTimeScale(0);
    world.Frames(10, 0.1);
    EXPECT_NEAR(Time::time(), 1.0, 1e-5);
    EXPECT_NEAR(Time::unscaledTime(), 2.0, 1e-5);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 2.0, 1e-5);
    EXPECT_EQ(Time::frameCount(), 20);
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 0.1f, 1e-6);
}

TEST(FrameLoop, WorkPostedDuringADrainRunsOnTheNextDrain) {
    TestWorld world;
    auto j = std::make_shared<Journal>();
    auto& d = world.engine().dispatcher();
    d.Post([&d, j] {
        j->push_back("first");
        d.Post([j] { j->push_back("second"); });
    });
    world.Frame();
    EXPECT_EQ(*j, (Journal{"first"}));
    world.Frame();
    EXPECT_EQ(*j, (Journal{"first", "second"}));
}

TEST(FrameLoop, DispatcherKeepsOrderFromManyThreads) {
    TestWorld world;
    std::vector<int> seen;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 250; ++i)
                world.engine().dispatcher().Post([&seen, t, i] { seen.push_back(t * 1000 + i); });
        });
    for (auto& th : threads) th.join();
    world.Frame();
    ASSERT_EQ(seen.size(), 1000u);
    std::vector<int> last(4, -1);
    for (int v : seen) {
        EXPECT_GT(v % 1000, last[v / 1000]) << "each thread's posts stay in order";
        last[v / 1000] = v % 1000;
    }
}

TEST(FrameLoop, ComponentCreatedInTheDrainStartsTheFrameAfter) {
    TestWorld world;
    auto j = std::make_shared<Journal>();
    world.engine().dispatcher().Post(
        [&world, j] { world.Create("late")->AddComponent<Recorder>(j, "late"); });
    world.Frame();
    EXPECT_EQ(*j, (Journal{"late.Awake", "late.OnEnable"}));
    world.Frame();
    EXPECT_EQ(j->back(), "late.Start");
}

}  // namespace
