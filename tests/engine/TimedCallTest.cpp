// Timed calls by method name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "tests/support/TestWorld.h"

using testing_support::TestWorld;
using namespace engine;

namespace {

// Runs methods by their registered name after a delay and notes each run in a list. The
// constructor ties names to lambdas, Invoke and InvokeRepeating queue a name, and the calls come
// due as the world runs frames. The tests read the list to see which calls ran, how often and on
// which frame. A name has to be registered before its call comes due, otherwise only a log line
// results.
class Loader : public Component {
  public:
    Loader() {
        // Registered once in the base; the virtual call reaches the most-derived override.
        RegisterInvokable("LoadAds", [this] { LoadAds(); });
        // Notes the frame as well, so the repeating test can check the rhythm and not just the
        // number of calls.
        RegisterInvokable("Tick", [this] { calls.push_back("Tick@" + std::to_string(Time::frameCount())); });
    }
    virtual void LoadAds() { calls.push_back("Loader.LoadAds"); }
    std::vector<std::string> calls;
};

// Registers nothing itself. The base lambda calls LoadAds only when the timed call comes due, long
// after construction, so virtual dispatch reaches this override.
class NativeLoader : public Loader {
  public:
    void LoadAds() override { calls.push_back("NativeLoader.LoadAds"); }
};

class TimedCallTest : public ::testing::Test {
  protected:
    TestWorld world;
};

// The call is pending until its 0.5 s have passed. Running 0.6 s covers that, and the name then no
// longer counts as pending.
TEST_F(TimedCallTest, CallReachesTheMostDerivedOverride) {
    auto* l = world.Create("a")->AddComponent<NativeLoader>();
    l->Invoke("LoadAds", 0.5f);
    EXPECT_TRUE(l->IsInvoking("LoadAds"));
    world.RunFor(0.6, 0.1);
    EXPECT_EQ(l->calls, (std::vector<std::string>{"NativeLoader.LoadAds"}));
    EXPECT_FALSE(l->IsInvoking("LoadAds"));
}

// Five seconds of frames at scale 0 add no game time, so the one-second delay is still whole
// afterwards. The extra 0.05 s keeps the due time off the very edge of the run.
TEST_F(TimedCallTest, RunsOnGameTimeAndFreezesAtScaleZero) {
    auto* l = world.Create("a")->AddComponent<Loader>();
    l->Invoke("LoadAds", 1.0f);
    Time::SetTimeScale(0);
    world.RunFor(5, 0.1);
    EXPECT_TRUE(l->calls.empty());
    Time::SetTimeScale(1);
    world.RunFor(1.05, 0.1);
    EXPECT_EQ(l->calls.size(), 1u);
}

// Both pending LoadAds calls go with one cancel, while Tick stays. The rfind from position 0 tests
// for a prefix, so the frame number is left open.
TEST_F(TimedCallTest, CancelOneNameLeavesOthers) {
    auto* l = world.Create("a")->AddComponent<Loader>();
    l->Invoke("LoadAds", 0.2f);
    l->Invoke("LoadAds", 0.3f);
    l->Invoke("Tick", 0.2f);
    l->CancelInvoke("LoadAds");
    EXPECT_FALSE(l->IsInvoking("LoadAds"));
    EXPECT_TRUE(l->IsInvoking());
    world.RunFor(1, 0.1);
    EXPECT_EQ(l->calls.size(), 1u);
    EXPECT_EQ(l->calls[0].rfind("Tick@", 0), 0u);
}

// Queued at 0.1 s with a first delay of 0.2 s, the call is due at 0.3 s, then every 0.3 s: frames
// 3, 6 and 9. The next would be frame 12, but the cancel after frame 11 removes it.
TEST_F(TimedCallTest, RepeatingCallKeepsItsRhythmUntilCancelled) {
    auto* l = world.Create("a")->AddComponent<Loader>();
    world.Frame(0.1);  // frame 1, t = 0.1
    l->InvokeRepeating("Tick", 0.2f, 0.3f);
    world.Frames(10, 0.1);  // frames 2..11, t up to 1.1
    EXPECT_EQ(l->calls, (std::vector<std::string>{"Tick@3", "Tick@6", "Tick@9"}));
    l->CancelInvoke();
    world.Frames(10, 0.1);
    EXPECT_EQ(l->calls.size(), 3u);
}

// The disabled component still gets its call. The count of 0 covers both ends: one call was used
// up, the other was dropped with its object.
TEST_F(TimedCallTest, PendingCallsSurviveDisableButNotDestroy) {
    auto* l = world.Create("a")->AddComponent<Loader>();
    auto* gone = world.Create("b")->AddComponent<Loader>();
    l->Invoke("LoadAds", 0.2f);
    gone->Invoke("LoadAds", 0.2f);
    l->SetEnabled(false);
    world.engine().Destroy(&gone->gameObject());
    world.RunFor(0.5, 0.1);
    EXPECT_EQ(l->calls.size(), 1u);
    EXPECT_EQ(world.engine().timedCalls().Count(), 0u);
}

// The logged text joins the object's name and the method name, which tells the reader where the
// bad name was used.
TEST_F(TimedCallTest, UnknownNameIsLoggedNotThrown) {
    auto* l = world.Create("a")->AddComponent<Loader>();
    l->Invoke("Missing", 0);
    world.Frames(2);
    EXPECT_TRUE(world.log().ContainsFragment("a.Missing"));
}

}  // namespace
