// The analytics service's start: the status road, each way the dependency check can answer, the bounded
// waits for a silent SDK, and starting again.
#include <gtest/gtest.h>

#include "ServicesWorld.h"
#include "framework/services/FirebaseManager.h"

namespace {

using engine::LogLevel;
using engine::sdk::Delay;
using engine::sdk::analytics::DependencyAnswer;
using engine::sdk::analytics::DependencyStatus;
using Korvath::Base::Firebase::FirebaseManager;
using Korvath::Base::Firebase::FirebaseStatus;
using Korvath::Base::Firebase::ValueMap;

// A test first sets how the runtime will answer, then calls Start() and runs frames or seconds
// until the routine ends, and finally compares the status, the log and the SDK's journal. The
// answers must be set before Start(), because the routine begins to run inside that call.
class FirebaseStart : public services_test::ServicesWorld {
  protected:
    // Starts DoInit as a routine on the service, as the start-up sequence runs it.
    engine::Coroutine Start(ValueMap defaults = {}) {
        FirebaseManager* fm = FirebaseManager::Instance();
        // The routine is returned without waiting, so a test can look at the states in between or
        // start a second one beside it.
        return fm->StartCoroutine(fm->DoInit(std::move(defaults)));
    }
    FirebaseStatus Status() { return FirebaseManager::Instance()->Status(); }
    // Picks the status changes out of the info lines, in order. The prefix "Firebase Status: " is
    // 17 characters long, so substr(17) leaves just the name, such as "Fetching".
    std::vector<std::string> StatusLines() {
        std::vector<std::string> out;
        for (const auto& line : log().Lines(LogLevel::Info))
            if (line.rfind("Firebase Status: ", 0) == 0) out.push_back(line.substr(17));
        return out;
    }
    // Any non-empty map sends the start through the remote configuration step; a float and a
    // boolean also show how each is turned into text.
    static ValueMap SomeDefaults() { return {{"adLoadTimeOut", 5.0f}, {"isUseAdNative", true}}; }
};

TEST_F(FirebaseStart, WithDefaultsGoesThroughFetchingAndLogsEachStep) {
    engine::Coroutine run = Start(SomeDefaults());
    ASSERT_TRUE(RunUntil([&] { return !run.IsRunning(); }));

    EXPECT_EQ(Status(), FirebaseStatus::Initialized);
    // The whole list is compared, so an extra, missing or repeated status fails as well.
    EXPECT_EQ(StatusLines(),
              (std::vector<std::string>{"Initializing", "Available", "Fetching", "Fetched", "Initialized"}));
    const auto info = log().Lines(LogLevel::Info);
    // Gives the position of a line in the info log, or info.size() if it is absent. That is why
    // the last comparison below, against the size, means "this line was logged".
    auto at = [&](const std::string& line) {
        return std::find(info.begin(), info.end(), line) - info.begin();
    };
    EXPECT_LT(at("Firebase CheckDependencies: Available"), at("Firebase Analytics Initialing"));
    EXPECT_LT(at("Firebase Analytics Initialing"), at("Firebase Analytics Initialized"));
    EXPECT_LT(at("Firebase Remote Config Initialing"), at("Firebase RemoteConfig Initialized"));
    EXPECT_LT(at("Firebase RemoteConfig Initialized"), static_cast<long>(info.size()));
    EXPECT_TRUE(analytics->runtime().collectionEnabled());
    // The defaults are the SDK's now, kept as text.
    EXPECT_EQ(analytics->runtime().ActiveValues().at("adLoadTimeOut"), "5");
    // The text is lower-case "true" here, while the log lines write booleans as "True".
    EXPECT_EQ(analytics->runtime().ActiveValues().at("isUseAdNative"), "true");
}

TEST_F(FirebaseStart, WithoutDefaultsGoesFromAvailableStraightToInitialized) {
    engine::Coroutine run = Start();
    ASSERT_TRUE(RunUntil([&] { return !run.IsRunning(); }));
    EXPECT_EQ(StatusLines(), (std::vector<std::string>{"Initializing", "Available", "Initialized"}));
    // With no defaults to install, the remote configuration step is skipped and leaves no line
    // about itself.
    EXPECT_FALSE(log().ContainsFragment("Remote Config"));
}

TEST_F(FirebaseStart, EveryFailedDependencyCheckEndsInInitializeFailed) {
    struct Case {
        const char* what;
        DependencyAnswer answer;
        const char* errorLine;
    };
    // Two answers carry a bad status, one carries no result at all and one is an SDK error. Each
    // has its own error text, yet all must end in the same status.
    const Case cases[] = {
        {"missing", DependencyAnswer::With(DependencyStatus::UnavailableMissing),
         "Firebase CheckDependencies: UnavailableMissing"},
        {"update needed", DependencyAnswer::With(DependencyStatus::UnavailableUpdateRequired),
         "Firebase CheckDependencies: UnavailableUpdateRequired"},
        {"no result object", DependencyAnswer::Empty(), "Firebase CheckDependencies: task NULL"},
        {"SDK error", DependencyAnswer::Faulted("device services crashed"),
         "Firebase CheckDependencies: device services crashed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log().Clear();
        // The answer is replaced before each start. From the second case on, the start begins in
        // InitializeFailed, so the loop also shows that a failed start can be tried again.
        analytics->runtime().SetDependencyAnswer(c.answer);
        engine::Coroutine run = Start(SomeDefaults());
        ASSERT_TRUE(RunUntil([&] { return !run.IsRunning(); }));
        EXPECT_EQ(Status(), FirebaseStatus::InitializeFailed);
        // Exactly one error line per failure, with nothing added by later steps.
        EXPECT_EQ(log().Lines(LogLevel::Error), std::vector<std::string>{c.errorLine});
        // The start stops at the failed check and never reaches analytics.
        EXPECT_FALSE(log().Contains("Firebase Analytics Initialing"));
        EXPECT_EQ(StatusLines(), (std::vector<std::string>{"Initializing", "InitializeFailed"}));
    }
}

TEST_F(FirebaseStart, WithoutTheSdkOnTheDeviceTheStartFails) {
    // This has to come before Start(), and the test may not use analytics afterwards.
    analytics.reset();  // no stand-in installed: the SDK is absent
    engine::Coroutine run = Start();
    ASSERT_TRUE(RunUntil([&] { return !run.IsRunning(); }));
    EXPECT_EQ(Status(), FirebaseStatus::InitializeFailed);
    EXPECT_TRUE(log().Contains("Firebase CheckDependencies: UnavailableMissing"));
}

TEST_F(FirebaseStart, ASilentDependencyCheckGivesUpAfterTenSecondsOfRealTime) {
    analytics->runtime().SetDependencyAnswer(DependencyAnswer::Silent());
    engine::Time::SetTimeScale(0);  // real time, not game time: a paused game still gives up
    engine::Coroutine run = Start(SomeDefaults());
    // The limit is 10 s: at 9.9 s the routine must still be waiting, and 0.2 s more takes it to
    // 10.1 s.
    RunFor(9.9);
    EXPECT_TRUE(run.IsRunning());
    EXPECT_EQ(Status(), FirebaseStatus::Initializing);
    RunFor(0.2);
    EXPECT_FALSE(run.IsRunning());
    EXPECT_EQ(Status(), FirebaseStatus::InitializeFailed);
    EXPECT_TRUE(log().Contains("Firebase CheckDependencies: no answer from the SDK after 10 s"));
}

TEST_F(FirebaseStart, AnAnswerArrivingAfterTheWaitGaveUpChangesNothing) {
    // The wait is shortened to 1 s before the start, while the answer is set to come at 3 s. At
    // 1.5 s the start has given up, and at 4.5 s the late answer has come and gone.
    FirebaseManager::Instance()->sdkWaitSeconds = 1.0f;
    analytics->runtime().SetDependencyAnswer(
        DependencyAnswer::With(DependencyStatus::Available, Delay::Millis(3000)));
    engine::Coroutine run = Start();
    RunFor(1.5);
    ASSERT_FALSE(run.IsRunning());
    ASSERT_EQ(Status(), FirebaseStatus::InitializeFailed);
    RunFor(3.0);
    Frames(2);
    EXPECT_EQ(Status(), FirebaseStatus::InitializeFailed);
    // The late answer is not even logged, so the abandoned check has no visible effect.
    EXPECT_FALSE(log().Contains("Firebase CheckDependencies: Available"));
}

TEST_F(FirebaseStart, DefaultsThatAreNeverInstalledAlsoEndTheWait) {
    // The dependency check still answers here, so the wait that runs out is the second one, for
    // the defaults. It has the same 10 s limit, and RunFor(10.5) goes just past it.
    analytics->runtime().SetDefaultsDelay(Delay::Now(), /*never=*/true);
    engine::Coroutine run = Start(SomeDefaults());
    RunFor(10.5);
    EXPECT_FALSE(run.IsRunning());
    EXPECT_EQ(Status(), FirebaseStatus::InitializeFailed);
    EXPECT_TRUE(log().Contains("Firebase RemoteConfig: no answer from the SDK after 10 s"));
}

TEST_F(FirebaseStart, SdkErrorsOnTheWayAreLoggedAndTheStartGoesOn) {
    // Both steps are made to fail in one run, to show that neither error ends the start.
    analytics->runtime().SetCollectionSwitchError("collection refused");
    analytics->runtime().SetDefaultsError("defaults refused");
    engine::Coroutine run = Start(SomeDefaults());
    ASSERT_TRUE(RunUntil([&] { return !run.IsRunning(); }));
    EXPECT_EQ(Status(), FirebaseStatus::Initialized);
    const auto errors = log().Lines(LogLevel::Error);
    // The collection switch comes before the defaults, so the errors are expected in that order.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].rfind("Firebase Analytics Initialized collection refused\n", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1].rfind("Firebase RemoteConfig Initialized defaults refused\n", 0), 0u) << errors[1];
    // A refused install does not wait for an answer that cannot come.
    EXPECT_EQ(StatusLines(),
              (std::vector<std::string>{"Initializing", "Available", "Fetching", "Initialized"}));
}

TEST_F(FirebaseStart, ASecondStartWhileInitializingDoesNothing) {
    // The delayed answer keeps the first start in Initializing while the second one is made.
    analytics->runtime().SetDependencyAnswer(
        DependencyAnswer::With(DependencyStatus::Available, Delay::Millis(500)));
    engine::Coroutine first = Start();
    engine::Coroutine second = Start();
    // No frame has run since Start(), so the second routine ended within the call itself.
    EXPECT_FALSE(second.IsRunning());
    ASSERT_TRUE(RunUntil([&] { return !first.IsRunning(); }));
    // One entry in the journal means the second start never reached the SDK.
    EXPECT_EQ(analytics->runtime().journal().Count("App.CheckAndFixDependenciesAsync"), 1u);
    EXPECT_EQ(Status(), FirebaseStatus::Initialized);
}

TEST_F(FirebaseStart, AStartAfterInitializedRunsAgainAndInitLeavesItOnTheServicesObject) {
    FirebaseManager* fm = FirebaseManager::Instance();
    // Init() gives no routine to watch, so the test waits for the status instead.
    fm->Init();
    ASSERT_TRUE(RunUntil([&] { return fm->Status() == FirebaseStatus::Initialized; }));
    log().Clear();
    engine::Coroutine again = Start();
    // The status goes back to Initializing inside Start(), before any frame. From that moment
    // until the end, calls that need Initialized are refused again.
    EXPECT_EQ(fm->Status(), FirebaseStatus::Initializing);
    ASSERT_TRUE(RunUntil([&] { return !again.IsRunning(); }));
    EXPECT_EQ(fm->Status(), FirebaseStatus::Initialized);
    // The journal still holds the check of the first start, as clearing the log does not touch it,
    // so a full second run makes two.
    EXPECT_EQ(analytics->runtime().journal().Count("App.CheckAndFixDependenciesAsync"), 2u);
}

TEST_F(FirebaseStart, AStartDuringFetchingTakesOverAndTheOldOneStopsQuietly) {
    // A full second leaves the first start waiting in Fetching when the second one comes in.
    analytics->runtime().SetDefaultsDelay(Delay::Millis(1000));
    engine::Coroutine first = Start(SomeDefaults());
    ASSERT_TRUE(RunUntil([&] { return Status() == FirebaseStatus::Fetching; }));
    analytics->runtime().SetDefaultsDelay(Delay::Millis(50));
    // The second start has no defaults, so it never enters Fetching itself, and a "Fetched" line
    // could only come from the first.
    engine::Coroutine second = Start();
    ASSERT_TRUE(RunUntil([&] { return !first.IsRunning() && !second.IsRunning(); }));
    // Runs past the first start's 1000 ms answer, so that the late arrival really happens before
    // the status is checked.
    RunFor(1.5);
    Frames(2);
    EXPECT_EQ(Status(), FirebaseStatus::Initialized);
    // The first start's late defaults answer does not move the status of the second.
    const auto lines = StatusLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Fetched"), 0);
}

}  // namespace
