// Cut-scene playback: signals call back into the game once, at their time, on game time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/PlayableDirector.h"
#include "platform/anim/SignalReceiver.h"
#include "platform/engine/Time.h"
#include "tests/support/TestWorld.h"

using testing_support::TestWorld;
using namespace engine;

namespace {

class TimelineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto* go = world.Create("Timeline");
        director = go->AddComponent<PlayableDirector>();
        receiver = go->AddComponent<SignalReceiver>();
        asset = std::make_shared<TimelineAsset>("Dock", 3.0f);
        asset->AddSignal(1.0f, "PlayEngineSound");
        asset->AddSignal(3.0f, "CutSceneDone");
        for (const char* s : {"PlayEngineSound", "CutSceneDone"})
            receiver->Bind(s, [this, s] { fired.push_back(std::string(s) + "@" + Stamp()); });
        director->SetPlayableAsset(asset);
    }
    // Game time at which a signal reached the game, to two decimals.
    std::string Stamp() const {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%.2f", director->time());
        return buf;
    }

    TestWorld world;
    PlayableDirector* director = nullptr;
    SignalReceiver* receiver = nullptr;
    std::shared_ptr<TimelineAsset> asset;
    std::vector<std::string> fired;
};

TEST_F(TimelineTest, EachSignalFiresOnceWhenPlaybackPassesItsTime) {
    struct Case {
        const char* label;
        float timeScale;
        double frame;
    };
    // Normal speed, the offer popup's slow motion, and frames far longer than the gap between signals.
    for (Case c :
         {Case{"normal", 1.0f, 1.0 / 60}, Case{"slowed", 0.3f, 1.0 / 60}, Case{"long frames", 1.0f, 0.3}}) {
        SCOPED_TRACE(c.label);
        fired.clear();
        director->Stop();
        Time::SetTimeScale(c.timeScale);
        director->Play();
        // Just before the first signal's time in game seconds: nothing yet.
        while (director->time() + c.frame * c.timeScale < 1.0 - 1e-6) world.Frame(c.frame);
        EXPECT_TRUE(fired.empty());
        world.RunFor(12.0, c.frame);
        ASSERT_EQ(fired.size(), 2u);
        EXPECT_EQ(fired[0].rfind("PlayEngineSound@", 0), 0u);
        EXPECT_EQ(fired[1], "CutSceneDone@3.00");
        // Holding at the end fires nothing more.
        EXPECT_TRUE(director->isPlaying());
    }
    Time::SetTimeScale(1);
}

TEST_F(TimelineTest, StandsStillWhileTimeScaleIsZero) {
    director->Play();
    Time::SetTimeScale(0);
    world.RunFor(5.0);
    EXPECT_DOUBLE_EQ(director->time(), 0.0);
    EXPECT_TRUE(fired.empty());
    Time::SetTimeScale(1);
    world.RunFor(1.1);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(TimelineTest, OneLongFrameFiresEverySignalInTimeOrder) {
    director->Play();
    world.Frame(0.25);  // a hitch; the engine caps a frame at 1/3 s, so step by hand past both
    director->Advance(10.0);
    EXPECT_EQ(fired, (std::vector<std::string>{"PlayEngineSound@3.00", "CutSceneDone@3.00"}));
}

TEST_F(TimelineTest, ReactionThatStopsAndHidesThePlayerEndsThePass) {
    // As the city's end-of-scene reaction does: stop the timeline and switch its object off.
    asset->AddSignal(3.0f, "AfterDone");
    receiver->Bind("AfterDone", [this] { fired.push_back("AfterDone"); });
    receiver->Bind("CutSceneDone", [this] {
        director->Stop();
        director->gameObject().SetActive(false);
    });
    director->Play();
    world.RunFor(4.0);
    EXPECT_EQ(fired, (std::vector<std::string>{"PlayEngineSound@1.00", "CutSceneDone@3.00"}));
    EXPECT_FALSE(director->isPlaying());

    // Played again later, it starts over and the signals fire again.
    fired.clear();
    director->gameObject().SetActive(true);
    director->Play();
    world.RunFor(1.5);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(TimelineTest, SignalAtTheStartFiresOnTheFirstStepAndLoopsFireEachPass) {
    auto loop = std::make_shared<TimelineAsset>("Loop", 1.0f);
    loop->AddSignal(0.0f, "Start");
    loop->AddSignal(1.0f, "End");
    int starts = 0, ends = 0;
    receiver->Bind("Start", [&] { ++starts; });
    receiver->Bind("End", [&] { ++ends; });
    director->SetPlayableAsset(loop);
    director->SetExtrapolationMode(DirectorWrapMode::Loop);
    director->Play();
    EXPECT_EQ(starts, 0);
    world.Frame(0.1);
    EXPECT_EQ(starts, 1);
    world.RunFor(2.5, 0.1);  // to 2.6 s: passes 0, 1 and 2 begun; passes 0 and 1 ended
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(ends, 2);
}

TEST_F(TimelineTest, WrapNoneStopsAtTheEndAfterTheLastSignal) {
    int stops = 0;
    director->stopped.Add([&] { ++stops; });
    director->SetExtrapolationMode(DirectorWrapMode::None);
    director->Play();
    world.RunFor(3.5);
    EXPECT_EQ(fired.size(), 2u);
    EXPECT_FALSE(director->isPlaying());
    EXPECT_DOUBLE_EQ(director->time(), 0.0);
    EXPECT_EQ(stops, 1);
}

TEST_F(TimelineTest, PauseHoldsAndSetTimeSkipsSignalsWithoutFiringThem) {
    director->Play();
    world.RunFor(0.5);
    director->Pause();
    world.RunFor(2.0);
    EXPECT_NEAR(director->time(), 0.5, 1e-6);
    director->SetTime(2.0);  // jumps over the signal at 1 s
    director->Play();
    world.RunFor(0.5);
    EXPECT_TRUE(fired.empty());
}

TEST_F(TimelineTest, WithoutATimelinePlayDoesNothing) {
    director->SetPlayableAsset(nullptr);
    director->Play();
    EXPECT_FALSE(director->isPlaying());
    world.Frame();
}

TEST_F(TimelineTest, EventAndReceiversBothHearSignals) {
    std::vector<std::string> heard;
    director->signalFired.Add([&](const std::string& s) { heard.push_back(s); });
    director->Play();
    world.RunFor(3.2);
    EXPECT_EQ(heard, (std::vector<std::string>{"PlayEngineSound", "CutSceneDone"}));
    EXPECT_EQ(fired.size(), 2u);
}

}  // namespace
