// The boot scene: where a launch goes, the daily-goal clock, the SDKs it starts, its event-system holder
// and a start without the UI root.
#include <gtest/gtest.h>

#include <string>

#include "framework/GameStateManager.h"
#include "game/data/PlayerPreb.h"
#include "platform/app/Application.h"
#include "platform/app/DateText.h"
#include "platform/app/LocalClock.h"
#include "platform/app/ScopedLocalTime.h"
#include "platform/audio/AudioClipRegistry.h"
#include "platform/engine/Time.h"
#include "platform/sdk/analytics/AnalyticsSimulator.h"
#include "platform/sdk/social/SocialSdk.h"
#include "platform/sdk/vibration/Vibration.h"
#include "platform/ui/Screen.h"
#include "scenes/GameScenes.h"
#include "scenes/StartupScenes.h"
#include "startup/EventSystemManager.h"
#include "startup/Load.h"
#include "tests/support/TempPrefs.h"
#include "tests/support/TestWorld.h"

namespace {

class BootTest : public ::testing::Test {
  protected:
    BootTest() {
        engine::Screen::Reset();
        engine::Application::Reset();
        // These two are cleared only here, so a true IsInitialized in a test comes from that
        // test's own boot and not from an earlier one.
        engine::sdk::social::SocialSdk::Reset();
        engine::sdk::vibration::Vibration::Reset();
        GameScenes::Register(world.engine());
        analytics.emplace(world.engine());
    }
    ~BootTest() override {
        // The simulator was built on the engine, so it goes first, while world is still alive;
        // members are destroyed only after this body.
        analytics.reset();
        engine::Time::SetTimeScale(1);
        engine::AudioClipRegistry::Instance().Clear();
        engine::Screen::Reset();
        engine::Application::Reset();
    }
    // Builds the persistent objects the way the splash leaves them, then loads the boot scene.
    void Boot() {
        // A failed ASSERT leaves only Boot, and the calling test runs on. Preferences that steer
        // the launch must be set before this call.
        ASSERT_TRUE(world.engine().LoadSceneImmediate(GameScenes::kGarage));
        world.Frame();
        // Taken after the garage has had a frame and before the boot scene loads, so a later
        // difference is the boot's doing.
        stateBeforeBoot = GameStateManager::CurrentState();
        ASSERT_TRUE(world.engine().LoadSceneImmediate(StartupScenes::kBoot));
    }
    std::string Scene() { return world.engine().activeScene()->name(); }

    TempPrefs prefs;
    // Must stay above localClock_, which is built from it. Both precede world, so the manual clock
    // is in place before the engine exists and outlasts it.
    std::shared_ptr<engine::ManualLocalTime> localTime =
        std::make_shared<engine::ManualLocalTime>(engine::DateTime::FromCivil(2024, 12, 31, 23, 59, 30));
    engine::ScopedLocalTime localClock_{localTime};
    testing_support::TestWorld world;
    std::optional<engine::sdk::analytics::AnalyticsSimulator> analytics;
    GameState stateBeforeBoot = GameState::None;
};

TEST_F(BootTest, TheFirstLaunchGoesToTheGarageAndStartsTheDailyGoalClockInTheStoredDateForm) {
    Boot();
    world.Frame();
    EXPECT_TRUE(engine::Application::multiTouchEnabled());
    EXPECT_TRUE(engine::sdk::social::SocialSdk::IsInitialized());
    EXPECT_TRUE(engine::sdk::vibration::Vibration::IsInitialized());
    const std::string stored = prefs.store().GetString("TimeDailyGoal");
    // No test here advances the manual clock, so Now() still gives 2024-12-31 23:59:30, the moment
    // the boot stored.
    EXPECT_EQ(stored, engine::DateText::Write(localTime->Now()));
    EXPECT_EQ(engine::DateText::Parse(stored), localTime->Now()) << "the daily hunt reads it back";
    EXPECT_EQ(PlayerPreb::StartCountTimeDailyGoal(), 1);
    EXPECT_EQ(GameStateManager::CurrentState(), stateBeforeBoot) << "the garage sets its own state";
    ASSERT_TRUE(world.RunUntil([&] { return Scene() == GameScenes::kGarage; }, 600));
}

TEST_F(BootTest, ALaterLaunchAfterTheFirstCityVisitGoesToTheCityInPlay) {
    PlayerPreb::SetFirstTimeOpenGame(1);
    PlayerPreb::SetStartCountTimeDailyGoal(1);
    // Not a date on purpose: if the boot restarted the clock, this word would be overwritten.
    prefs.store().SetString("TimeDailyGoal", "kept");
    Boot();
    world.Frame();
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Play);
    ASSERT_TRUE(world.RunUntil([&] { return Scene() == GameScenes::kBigCity; }, 600));
    EXPECT_EQ(prefs.store().GetString("TimeDailyGoal"), "kept");
}

// It once dereferenced the missing root: now the boot says what is wrong and the rest of its work is done.
TEST_F(BootTest, WithoutTheUiRootTheBootReportsAClearErrorInsteadOfCrashing) {
    ASSERT_TRUE(world.engine().LoadSceneImmediate(StartupScenes::kBoot));
    world.Frame();
    bool reported = false;
    for (const auto& line : world.log().AllLines())
        reported = reported || line.find(Load::kNoUiRootMessage) != std::string::npos;
    EXPECT_TRUE(reported);
    // With no root to load through, the launch stays in the boot scene.
    EXPECT_EQ(Scene(), StartupScenes::kBoot);
    EXPECT_TRUE(engine::sdk::social::SocialSdk::IsInitialized());
    EXPECT_EQ(PlayerPreb::StartCountTimeDailyGoal(), 1);
}

TEST_F(BootTest, ASecondEventSystemHolderRemovesItselfAndTheFirstStays) {
    Boot();
    world.Frame();
    EventSystemManager* first = EventSystemManager::Instance.get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->eventSystem);
    ASSERT_TRUE(world.engine().LoadSceneImmediate(StartupScenes::kBoot));
    // Gives the second holder frames in which to go; the count below proves the removal, which an
    // unchanged Instance alone would not.
    world.Frames(2);
    EXPECT_EQ(EventSystemManager::Instance.get(), first);
    EXPECT_EQ(world.engine().FindObjectsOfType<EventSystemManager>().size(), 1u);
}

}  // namespace
