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

// Runs an engine inside a TestWorld frame by frame and checks what happened in each frame. Probe
// components, frame hooks, a coroutine and posted work append short strings to one shared Journal,
// so the order of entries is the order of calls; several tests run set-up frames, clear the
// journal and then compare a single frame. The timing tests choose frame lengths and count physics
// steps or read Time afterwards.
class PhaseProbe : public Component {
  public:
    explicit PhaseProbe(std::shared_ptr<Journal> j) : journal(std::move(j)) {}
    std::shared_ptr<Journal> journal;
    Routine Loop() {
        for (;;) {
            // Waiting before the first entry keeps the frame that calls Start free of routine
            // entries. From then on one turn of the loop spans one frame: "routine" comes after
            // Update, "end of frame" after the render hook.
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
    // The frame is as long as one fixed step of 0.02 s, so FixedUpdate and the physics hook each
    // appear once. A longer frame would repeat the pair and break the exact comparison.
    world.Frame(0.02);
    EXPECT_EQ(*j, (Journal{"input", "dispatched", "FixedUpdate", "physics", "Update", "routine", "tweens",
                           "LateUpdate", "render", "end of frame", "frame end"}));
}

TEST(FrameLoop, PhysicsStepsComeFromAnAccumulatorOfGameTime) {
    TestWorld world;
    int steps = 0;
    world.engine().AddHook(FramePhase::PhysicsStep, [&] {
        ++steps;
        // The frames are 0.005 s or 0.1 s long, yet inside a step deltaTime has to read 0.02, so
        // movement per step does not depend on the frame rate.
        EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f) << "a step sees the fixed step length";
    });
    world.Frames(10, 0.005);  // 0.05 s: two whole steps
    EXPECT_EQ(steps, 2);
    Time::SetTimeScale(0);
    world.Frames(10, 0.1);
    EXPECT_EQ(steps, 2) << "no physics while the game is stopped";
    Time::SetTimeScale(1);
    world.Frame(5.0);  // a long hitch is cut to a third of a second
    // The stopped frames added nothing, so about 0.01 s is left over from the first ten. With the
    // cut frame that makes 0.3333 + 0.01 = 0.3433 s, and 0.3433 / 0.02 gives 17 whole steps.
    EXPECT_LE(steps, 2 + 17);
    // Once the steps are done, deltaTime reads the frame's own length again, here the cut one
    // rather than 5.0.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
}

TEST(FrameLoop, GameTimeStandsStillAtScaleZeroWhileRealTimeGoesOn) {
    TestWorld world;
    world.Frames(10, 0.1);
    Time::SetTimeScale(0);
    world.Frames(10, 0.1);
    // Only the first ten frames count for game time, 10 * 0.1 = 1.0, while the unscaled clocks add
    // up all twenty to 2.0. Each frame is shorter than the cut-off of a third of a second, so none
    // is shortened.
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
        // Posted from inside the running drain, so it has to wait for the next frame. Otherwise a
        // job that posts itself again would keep one frame busy forever.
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
            // Only Post runs on several threads. The posted lambdas touch the unlocked vector
            // later, inside Frame on the test's thread. A value holds both thread and index:
            // thread 2, post 7 gives 2007, which splits back into 2 and 7 because the index stays
            // below 1000.
            for (int i = 0; i < 250; ++i)
                world.engine().dispatcher().Post([&seen, t, i] { seen.push_back(t * 1000 + i); });
        });
    for (auto& th : threads) th.join();
    world.Frame();
    ASSERT_EQ(seen.size(), 1000u);
    // Starts at -1 so that a thread's first index, 0, already counts as greater.
    std::vector<int> last(4, -1);
    for (int v : seen) {
        EXPECT_GT(v % 1000, last[v / 1000]) << "each thread's posts stay in order";
        last[v / 1000] = v % 1000;
    }
}

// Probes that each override only some of the per-frame callbacks, and one that overrides none.
class Probe : public Component {
  public:
    Probe(std::shared_ptr<Journal> j, std::string n) : journal(std::move(j)), name(std::move(n)) {}
    std::shared_ptr<Journal> journal;
    std::string name;
    void Note(const char* what) { journal->push_back(name + "." + what); }
};
class UpdateProbe : public Probe {
  public:
    using Probe::Probe;

  protected:
    void Update() override { Note("Update"); }
};
class LateProbe : public Probe {
  public:
    using Probe::Probe;

  protected:
    void LateUpdate() override { Note("LateUpdate"); }
};
class FixedAndLateProbe : public Probe {
  public:
    using Probe::Probe;

  protected:
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
};
class QuietProbe : public Component {};

TEST(FrameLoop, EachPassCallsWhatOverridesItInEnableOrderThroughDropsAndReEnables) {
    TestWorld world;
    auto j = std::make_shared<Journal>();
    auto* a = world.Create("a")->AddComponent<UpdateProbe>(j, "a");
    world.Create("q1")->AddComponent<QuietProbe>();
    auto* b = world.Create("b")->AddComponent<LateProbe>(j, "b");
    auto* q2 = world.Create("q2")->AddComponent<QuietProbe>();
    auto* c = world.Create("c")->AddComponent<FixedAndLateProbe>(j, "c");
    auto* d = world.Create("d")->AddComponent<UpdateProbe>(j, "d");
    world.Frame(0.02);  // the quiet ones show their empty callbacks and drop out
    j->clear();
    world.Frame(0.02);
    // Whole passes follow one another, and inside a pass the order is that of enabling: a before d
    // in Update, b before c in LateUpdate.
    EXPECT_EQ(*j, (Journal{"c.FixedUpdate", "a.Update", "d.Update", "b.LateUpdate", "c.LateUpdate"}));

    // Re-enabled components go to the end of every pass they belong to; quiet ones stay out.
    a->SetEnabled(false);
    q2->SetEnabled(false);
    world.Frame(0.02);
    a->SetEnabled(true);
    q2->SetEnabled(true);
    // Unlike a, b is switched off and on with no frame in between, and still has to move behind c
    // in LateUpdate.
    b->SetEnabled(false);
    b->SetEnabled(true);
    j->clear();
    world.Frame(0.02);
    EXPECT_EQ(*j, (Journal{"c.FixedUpdate", "d.Update", "a.Update", "c.LateUpdate", "b.LateUpdate"}));

    // After the passes were compacted, switching one off takes out that one and no other; a destroyed one
    // runs to the end of its frame.
    d->SetEnabled(false);
    world.engine().Destroy(&c->gameObject());
    j->clear();
    world.Frame(0.02);
    EXPECT_EQ(*j, (Journal{"c.FixedUpdate", "a.Update", "c.LateUpdate", "b.LateUpdate"}));
    j->clear();
    world.Frame(0.02);
    EXPECT_EQ(*j, (Journal{"a.Update", "b.LateUpdate"}));
}

TEST(FrameLoop, ComponentCreatedInTheDrainStartsTheFrameAfter) {
    TestWorld world;
    auto j = std::make_shared<Journal>();
    world.engine().dispatcher().Post(
        [&world, j] { world.Create("late")->AddComponent<Recorder>(j, "late"); });
    world.Frame();
    // Awake and OnEnable run inside AddComponent itself, so they land in the frame of the drain,
    // while Start is left for the next one.
    EXPECT_EQ(*j, (Journal{"late.Awake", "late.OnEnable"}));
    world.Frame();
    EXPECT_EQ(j->back(), "late.Start");
}

}  // namespace
