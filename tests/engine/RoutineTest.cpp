// Step routines: when each wait resumes, nesting, stopping, and ownership.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Time.h"
#include "tests/support/TestWorld.h"

using testing_support::TestWorld;
using namespace engine;

namespace {

// A component whose routines write "<step>@<frame>" to a shared trace.
class Stepper : public Component {
  public:
    // The trace is shared rather than owned, so the test keeps reading it after this component is
    // destroyed, and two steppers can write to one list in order.
    explicit Stepper(std::shared_ptr<std::vector<std::string>> trace) : trace_(std::move(trace)) {}

    // The frame number is read when the step runs, so a test compares the exact frame of a resume.
    // Before the first frame it is 0, which gives entries such as "begin@0".
    void Mark(const std::string& step) { trace_->push_back(step + "@" + std::to_string(Time::frameCount())); }

    // The kind picks one wait, and seconds matters only for kinds 1 and 2. A kind outside 0 to 4
    // matches no case, so the routine would mark "end" at once without waiting.
    Routine Waits(int kind, float seconds) {
        Mark("begin");
        switch (kind) {
            case 0:
                co_await NextFrame{};
                break;
            case 1:
                co_await WaitForSeconds{seconds};
                break;
            case 2:
                co_await WaitForSecondsRealtime{seconds};
                break;
            case 3:
                co_await WaitForEndOfFrame{};
                break;
            case 4:
                co_await WaitForFixedUpdate{};
                break;
        }
        Mark("end");
    }

    // Waits the given number of frames one at a time. With 0 the loop body is skipped and the
    // routine finishes without ever suspending.
    Routine Child(int frames) {
        Mark("child begin");
        for (int i = 0; i < frames; ++i) co_await NextFrame{};
        Mark("child end");
    }

    // Awaiting a Routine directly runs the child inside this one, with no StartCoroutine and no
    // handle of its own. The last mark shows the frame in which the child gave control back.
    Routine Parent(int childFrames) {
        Mark("parent begin");
        co_await Child(childFrames);
        Mark("parent end");
    }

    // Has no end of its own, so a test that uses it must stop it, destroy its host or let the
    // world go away. The mark comes before the wait, so one tick is written during the start
    // itself.
    Routine Forever() {
        for (;;) {
            Mark("tick");
            co_await NextFrame{};
        }
    }

    // The first wait is needed because StartCoroutine returns the handle only once the routine has
    // suspended, so self is not yet set while "before" is marked. After the stop the body still
    // runs on to its next co_await, and it is not resumed from there.
    Routine StopsItself() {
        Mark("before");
        co_await NextFrame{};
        Mark("stopping");
        StopCoroutine(self);
        co_await NextFrame{};
        Mark("never");
    }

    // The lambda may hold flag by reference because a coroutine's parameters are kept in its own
    // frame, which lives as long as the wait does.
    Routine Until(std::shared_ptr<bool> flag) {
        co_await WaitUntil{[&flag] { return *flag; }};
        Mark("released");
    }

    // The count is shared, so the test can change the value the suspended routine is looking at.
    // The parameter and the lambda hold references to it that must be released when the routine
    // ends.
    Routine While(std::shared_ptr<int> count) {
        auto positive = [count] { return *count > 0; };  // named: it may capture by value
        co_await WaitWhile{positive};
        Mark("drained");
    }

    // One wait object is awaited three times. Its second has to be counted from each co_await; a
    // deadline fixed at construction would let the second and third rounds through too early.
    Routine ReusedWait() {
        WaitForSeconds oneSecond{1.0f};
        for (int i = 0; i < 3; ++i) {
            co_await oneSecond;
            Mark("second");
        }
    }

    // The wait comes first so that the exception is thrown while a frame resumes the routine, not
    // inside the StartCoroutine call of the test.
    Routine Throws() {
        co_await NextFrame{};
        throw std::runtime_error("routine failed");
    }

    // Takes the handle of a routine that was started on its own, unlike Parent, which runs its
    // child as part of itself.
    Routine WaitsFor(Coroutine other) {
        co_await other;
        Mark("other done");
    }

    // Set by the test from the result of StartCoroutine, and read by StopsItself one frame later.
    Coroutine self;

  private:
    std::shared_ptr<std::vector<std::string>> trace_;
};

// One row of the wait table: which wait to start, at which time scale, and the whole trace it must
// leave. A trace without "end" means the wait must still be pending when the test stops.
struct WaitCase {
    const char* name;
    int kind;
    float seconds;
    // Applied after frame 1, so that frame still runs at the scale the world starts with.
    float timeScale;
    std::vector<std::string> expected;  // frames at 0.1 s each, starting from frame 1
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failures
// instead of the raw bytes of the struct.
void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << c.name;
}

class RoutineWaits : public ::testing::TestWithParam<WaitCase> {};

// The routine starts between frames 1 and 2. At 0.1 s a frame, a wait of 0.5 s at full speed ends
// five frames later, on frame 6; at half speed a frame adds only 0.05 s of game time, so it takes
// ten frames and ends on frame 11.
TEST_P(RoutineWaits, ResumeOnTheFrameTheWaitNames) {
    const WaitCase& c = GetParam();
    TestWorld world;
    auto trace = std::make_shared<std::vector<std::string>>();
    auto* s = world.Create("s")->AddComponent<Stepper>(trace);
    world.Frame(0.1);  // frame 1
    Time::SetTimeScale(c.timeScale);
    s->StartCoroutine(s->Waits(c.kind, c.seconds));
    // Forty frames go well past the latest expected resume, frame 11, so a frozen wait that is
    // missing its "end" is really held and not just slow.
    world.Frames(40, 0.1);
    EXPECT_EQ(*trace, c.expected);
}

// The columns are name, kind, seconds, time scale and trace. The scale 0 rows tell the clocks
// apart: game seconds and fixed updates stay pending, while real seconds still end on frame 6.
const WaitCase kWaitCases[] = {
    {"NextFrame", 0, 0, 1, {"begin@1", "end@2"}},
    {"GameSecondsZeroStillWaitsAFrame", 1, 0, 1, {"begin@1", "end@2"}},
    {"GameSeconds", 1, 0.5f, 1, {"begin@1", "end@6"}},
    {"GameSecondsHalfSpeed", 1, 0.5f, 0.5f, {"begin@1", "end@11"}},
    {"GameSecondsFrozen", 1, 0.5f, 0, {"begin@1"}},
    {"RealSecondsIgnoreTheScale", 2, 0.5f, 0, {"begin@1", "end@6"}},
    {"EndOfFrameOfTheNextFrameWhenStartedBetweenFrames", 3, 0, 1, {"begin@1", "end@2"}},
    {"FixedUpdateNextStep", 4, 0, 1, {"begin@1", "end@2"}},
    {"FixedUpdateNeverWhileFrozen", 4, 0, 0, {"begin@1"}},
};

// The row name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Engine, RoutineWaits, ::testing::ValuesIn(kWaitCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The members are initialised in this order and s needs both others, so world and trace must stay
// declared above it.
class RoutineTest : public ::testing::Test {
  protected:
    TestWorld world;
    std::shared_ptr<std::vector<std::string>> trace = std::make_shared<std::vector<std::string>>();
    Stepper* s = world.Create("s")->AddComponent<Stepper>(trace);
};

// No frame is run here, so the mark can only come from the StartCoroutine call itself.
TEST_F(RoutineTest, StartingRunsSynchronouslyToTheFirstWait) {
    s->StartCoroutine(s->Waits(0, 0));
    EXPECT_EQ(*trace, (std::vector<std::string>{"begin@0"}));
}

// Started on frame 1, the child waits through frames 2 and 3. Both ends carry frame 3, so the
// return to the parent costs no extra frame.
TEST_F(RoutineTest, NestedRoutineRunsAsPartOfItsParent) {
    world.Frame();
    s->StartCoroutine(s->Parent(2));
    world.Frames(4);
    EXPECT_EQ(*trace,
              (std::vector<std::string>{"parent begin@1", "child begin@1", "child end@3", "parent end@3"}));
}

// With no wait in the child nothing suspends, and all four marks are made during StartCoroutine on
// frame 0.
TEST_F(RoutineTest, NestedRoutineThatNeverWaitsContinuesAtOnce) {
    s->StartCoroutine(s->Parent(0));
    EXPECT_EQ(*trace,
              (std::vector<std::string>{"parent begin@0", "child begin@0", "child end@0", "parent end@0"}));
}

// Left alone, the child would end on frame 6. It is stopped after frame 2 through the parent's
// handle alone, and the ten further frames would reveal a child that had kept running. The count
// of 0 shows that neither of the two is still held.
TEST_F(RoutineTest, StoppingAParentStopsTheRoutineItIsRunning) {
    world.Frame();
    Coroutine parent = s->StartCoroutine(s->Parent(5));
    world.Frame();
    s->StopCoroutine(parent);
    world.Frames(10);
    EXPECT_EQ(*trace, (std::vector<std::string>{"parent begin@1", "child begin@1"}));
    EXPECT_FALSE(parent.IsRunning());
    EXPECT_EQ(world.engine().routines().Count(), 0u);
}

// The stop arrives while the routine's own code is on the stack. The handle must report it as
// ended and the count must fall to 0, although the body ran a little further after the call.
TEST_F(RoutineTest, RoutineCanStopItselfSafely) {
    s->self = s->StartCoroutine(s->StopsItself());
    world.Frames(3);
    EXPECT_EQ(*trace, (std::vector<std::string>{"before@0", "stopping@1"}));
    EXPECT_FALSE(s->self.IsRunning());
    EXPECT_EQ(world.engine().routines().Count(), 0u);
}

TEST_F(RoutineTest, StopAllEndsEveryRoutineOfTheComponent) {
    s->StartCoroutine(s->Forever());
    s->StartCoroutine(s->Forever());
    world.Frame();
    s->StopAllCoroutines();
    world.Frames(3);
    EXPECT_EQ(*trace, (std::vector<std::string>{"tick@0", "tick@0", "tick@1", "tick@1"}));
}

// Disabling leaves the routine ticking on frame 1. Deactivating the object ends it at once, before
// another frame, and activating it again does not bring it back, so frames 2 and 3 add no tick.
TEST_F(RoutineTest, DeactivationKillsRoutinesButDisablingDoesNot) {
    Coroutine r = s->StartCoroutine(s->Forever());
    s->SetEnabled(false);
    world.Frame();
    EXPECT_TRUE(r.IsRunning()) << "a disabled component keeps its routines";
    s->gameObject().SetActive(false);
    EXPECT_FALSE(r.IsRunning());
    s->gameObject().SetActive(true);
    world.Frames(2);
    EXPECT_EQ(*trace, (std::vector<std::string>{"tick@0", "tick@1"}));
}

TEST_F(RoutineTest, DestroyingTheObjectEndsItsRoutines) {
    Coroutine r = s->StartCoroutine(s->Forever());
    world.engine().Destroy(&s->gameObject());
    world.Frames(2);
    EXPECT_FALSE(r.IsRunning());
    EXPECT_EQ(world.engine().routines().Count(), 0u);
}

// The refusal comes before the first step, so not even "tick@0" is written. The caller still gets
// a handle, which reports that nothing is running.
TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefusedAndLogged) {
    s->gameObject().SetActive(false);
    Coroutine r = s->StartCoroutine(s->Forever());
    EXPECT_FALSE(r.IsRunning());
    EXPECT_TRUE(trace->empty());
    EXPECT_TRUE(world.log().ContainsFragment("is inactive"));
}

// A condition that already holds costs no frame, hence "released@0". In the second half the wait
// starts on frame 1, finds false on frames 2 and 3, and is let go on frame 4, the first frame
// after the flag changes.
TEST_F(RoutineTest, ConditionIsTestedAtOnceThenEachFrame) {
    auto flag = std::make_shared<bool>(true);
    s->StartCoroutine(s->Until(flag));
    EXPECT_EQ(*trace, (std::vector<std::string>{"released@0"}));
    trace->clear();
    *flag = false;
    world.Frame();
    s->StartCoroutine(s->Until(flag));
    world.Frames(2);
    *flag = true;
    world.Frame();
    EXPECT_EQ(*trace, (std::vector<std::string>{"released@4"}));
}

// The wait starts on frame 1 with a count of 2, holds on frame 2, and ends on frame 3 once the
// count is 0. After that the test's own pointer must be the only one left.
TEST_F(RoutineTest, WaitWhileHoldsUntilTheConditionTurnsFalse) {
    auto count = std::make_shared<int>(2);
    world.Frame();
    s->StartCoroutine(s->While(count));
    world.Frame();
    *count = 0;
    world.Frame();
    EXPECT_EQ(*trace, (std::vector<std::string>{"drained@3"}));
    EXPECT_EQ(count.use_count(), 1) << "the routine's frame is gone and its captures released";
}

// Started at 0.25 s on frame 1, each wait of one second takes four frames of 0.25 s, which gives
// 5, 9 and 13.
TEST_F(RoutineTest, ReusableWaitObjectRestartsEachTime) {
    world.Frame(0.25);
    s->StartCoroutine(s->ReusedWait());
    world.Frames(16, 0.25);
    EXPECT_EQ(*trace, (std::vector<std::string>{"second@5", "second@9", "second@13"}));
}

// The failing routine is logged and dropped on frame 1. The count of 1 is the endless routine, so
// the exception did not stop the others from being run.
TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutine) {
    Coroutine bad = s->StartCoroutine(s->Throws());
    s->StartCoroutine(s->Forever());
    world.Frames(2);
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_EQ(world.log().Lines(LogLevel::Exception), (std::vector<std::string>{"routine failed"}));
    EXPECT_EQ(world.engine().routines().Count(), 1u);
}

// Both routines are started on frame 1. The child ends on frame 3 and the waiting one continues in
// that same frame.
TEST_F(RoutineTest, WaitingForAnIndependentRoutine) {
    world.Frame();
    Coroutine child = s->StartCoroutine(s->Child(2));
    s->StartCoroutine(s->WaitsFor(child));
    world.Frames(4);
    EXPECT_EQ(*trace, (std::vector<std::string>{"child begin@1", "child end@3", "other done@3"}));
}

// The routine body belongs to s, but host starts it. Destroying host ends it even though s, whose
// members the body uses, is still alive.
TEST_F(RoutineTest, RoutinesCanBeHostedOnAnotherComponent) {
    auto* host = world.Create("host")->AddComponent<Stepper>(trace);
    Coroutine r = host->StartCoroutine(s->Forever());
    world.engine().Destroy(&host->gameObject());
    world.Frames(2);
    EXPECT_FALSE(r.IsRunning()) << "the routine belongs to the component that started it";
}

}  // namespace
