// The persistent debug switch: the tap threshold, the stored flag and the listeners.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/DebugMode.h"
#include "framework/DebugModeListenner.h"
#include "platform/prefs/Database.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/TempPrefs.h"
#include "tests/support/TestWorld.h"

using testing_support::TestWorld;

namespace {

// Exercises the debug switch through its static calls and records what it announces. The fixture
// listens to the static change event for the length of a test and collects each value in notices.
// A test creates the switch when it needs one, runs a frame to get the first announcement, then
// changes the count or the flag and compares notices, log and stored value. The preferences are
// declared before the world, so they are ready first and outlast it.
class DebugModeTest : public ::testing::Test {
  protected:
    TempPrefs prefs;
    TestWorld world;
    std::vector<bool> notices;
    engine::EventToken token = DebugMode::OnChanged.Add([this](bool v) { notices.push_back(v); });
    // The event is static and the lambda holds this, so a listener left behind would write into a
    // destroyed fixture in the next test. The destructor body runs before any member is destroyed.
    ~DebugModeTest() override { DebugMode::OnChanged.Remove(token); }

    DebugMode* MakeSwitch() { return world.Create("DebugMode")->AddComponent<DebugMode>(); }
};

// The stored default is readable without a frame. The first frame announces the state even though
// nothing has changed.
TEST_F(DebugModeTest, FreshInstallReadsOffAndTheFirstFrameAnnouncesIt) {
    MakeSwitch();
    EXPECT_FALSE(DebugMode::IsOn());
    world.Frame();
    EXPECT_EQ(notices, (std::vector<bool>{false}));
}

// One below the threshold stays off, the threshold itself turns the switch on, and one more turns
// it off and sets the count back to 0. The first step gives no notice, since the switch was
// already off, so only true and false are heard.
TEST_F(DebugModeTest, TapsTurnItOnAtTheThresholdAndOffJustPastIt) {
    MakeSwitch();
    world.Frame();
    // Drops the announcement of the first frame, so that only the taps are compared.
    notices.clear();
    struct Step {
        int count;
        bool on;
        int countAfter;
    } steps[] = {
        {DebugMode::kThreshold - 1, false, DebugMode::kThreshold - 1},
        {DebugMode::kThreshold, true, DebugMode::kThreshold},
        {DebugMode::kThreshold + 1, false, 0},
    };
    for (const Step& s : steps) {
        DebugMode::SetCount(s.count);
        EXPECT_EQ(DebugMode::IsOn(), s.on) << "count " << s.count;
        EXPECT_EQ(DebugMode::Count(), s.countAfter) << "count " << s.count;
    }
    EXPECT_EQ(notices, (std::vector<bool>{true, false}));
    EXPECT_TRUE(world.log().Contains("Debug mode is ON"));
    EXPECT_TRUE(world.log().Contains("Debug mode is OFF"));
}

TEST_F(DebugModeTest, TheSwitchIsOnDiskAtOnceAndSurvivesARestart) {
    MakeSwitch();
    DebugMode::SetIsOn(true);
    EXPECT_FALSE(prefs.store().HasUnsavedChanges()) << "written out at once, not at the next flush";
    // A new store on the same folder is what the next launch sees.
    engine::PlayerPrefs relaunched(engine::Database::OpenInFolder(prefs.folder()));
    // The fallback is 0, so a 1 can only have been read from the folder.
    EXPECT_EQ(relaunched.GetInt("DebugModeIsOn", 0), 1);
}

// Without a switch even the threshold value is ignored, and the call neither stores a count nor
// notifies anyone.
TEST_F(DebugModeTest, CountWithoutASwitchDoesNothing) {
    DebugMode::SetCount(DebugMode::kThreshold);
    EXPECT_EQ(DebugMode::Count(), 0);
    EXPECT_FALSE(DebugMode::IsOn());
    EXPECT_TRUE(notices.empty());
}

// Both are created before the first frame. After it the second handle is empty, and a single
// notice shows that the extra switch did not announce before it went.
TEST_F(DebugModeTest, ASecondSwitchRemovesItself) {
    engine::Handle<DebugMode> first(MakeSwitch());
    engine::Handle<DebugMode> second(MakeSwitch());
    world.Frame();
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(notices.size(), 1u) << "only the recorded switch announces";
}

// The flag is stored before the switch exists, so its first frame announces "on" to the early
// listener. The late one is told as soon as its object goes live, with no frame in between. The
// final change reaches both at once, in the order they went live.
TEST_F(DebugModeTest, ListenersHearChangesAndLateOnesLearnTheCurrentState) {
    prefs.store().SetInt("DebugModeIsOn", 1);
    std::vector<std::string> heard;
    // Authored as a scene would: bindings first, then the object goes live.
    auto listen = [&](const std::string& name) {
        auto* go = world.Create(name);
        go->SetActive(false);
        auto* l = go->AddComponent<DebugModeListenner>();
        l->debugIsOn.AddListener([&heard, name] { heard.push_back(name + " on"); });
        l->debugIsOff.AddListener([&heard, name] { heard.push_back(name + " off"); });
        go->SetActive(true);
    };
    listen("early");
    MakeSwitch();
    world.Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"early on"}));
    listen("late");
    EXPECT_EQ(heard, (std::vector<std::string>{"early on", "late on"}));
    DebugMode::SetIsOn(false);
    EXPECT_EQ(heard, (std::vector<std::string>{"early on", "late on", "early off", "late off"}));
}

}  // namespace
