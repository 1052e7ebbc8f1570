// Remote configuration through the analytics service: fetch outcomes and the completion action, the cache
// expiry, the typed getters with their conversions (invariant numbers whatever the device language), and
// the desktop server file.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "ServicesWorld.h"
#include "framework/services/FirebaseManager.h"
#include "platform/app/LocalClock.h"
#include "platform/app/ScopedLocalTime.h"

namespace {

using engine::LogLevel;
using engine::sdk::Delay;
using engine::sdk::analytics::FetchOutcome;
using Korvath::Base::Firebase::FirebaseManager;
using Korvath::Base::Firebase::FirebaseStatus;
using Korvath::Base::Firebase::ValueMap;

// Each test first queues an answer with PushFetchOutcome, or writes the server file, then fetches
// and reads through the getters. Started comes before the first fetch, except in the test of the
// uninitialized service.
class FirebaseRemote : public services_test::ServicesWorld {
  protected:
    // Pins local time to a day in 2025, so the year that the fetch-time log line must contain does
    // not depend on the machine's clock.
    engine::ScopedLocalTime localClock_{
        std::make_shared<engine::ManualLocalTime>(engine::DateTime::FromCivil(2025, 3, 4, 5, 6, 7))};

    // Runs DoInit as a coroutine and steps frames until it ends, then hands back the initialized
    // singleton. The checks are EXPECT because gtest's ASSERT macros cannot be used in a function
    // that returns a value.
    FirebaseManager* Started(ValueMap defaults = {}) {
        FirebaseManager* fm = FirebaseManager::Instance();
        engine::Coroutine run = fm->StartCoroutine(fm->DoInit(std::move(defaults)));
        EXPECT_TRUE(RunUntil([&] { return !run.IsRunning(); }));
        EXPECT_EQ(fm->Status(), FirebaseStatus::Initialized);
        // Drops the lines logged during initialization, so a test sees only what its own fetches
        // and getters write.
        log().Clear();
        return fm;
    }
    // Fetches with a fresh request and runs frames until the SDK has answered and activation is through.
    int FetchAndWait(FirebaseManager* fm, int hours = 0) {
        // The result is 1 when the action ran, whether the values were fetched or cached, and 0
        // when the fetch failed or stayed silent.
        int calls = 0;
        fm->FetchRemoteData([&calls] { ++calls; }, hours);
        // One second is 60 frames at the default step. An answer delayed longer than this wait
        // needs its own counter and a longer run, as the 3000 ms and 60000 ms cases do.
        RunFor(1.0);
        SettleFrame();
        SettleFrame();
        return calls;
    }
};

TEST_F(FirebaseRemote, ASuccessfulFetchActivatesRunsTheActionOnMainThenLogsTheFetchTime) {
    FirebaseManager* fm = Started({{"timePlayToShowAds", 30.0f}});
    // The three possible sources have different values: default 30, fetched 45.5 and the getter's
    // fallback 1. Reading 45.5 therefore shows which one was used.
    analytics->runtime().PushFetchOutcome(FetchOutcome::Succeed({{"timePlayToShowAds", "45.5"}}));
    // A default-constructed id matches no running thread, so the comparison below also fails if
    // the action never ran.
    std::thread::id ranOn;
    float seenInAction = 0;
    fm->FetchRemoteData(
        [&] {
            ranOn = std::this_thread::get_id();
            // Reading inside the action proves the order: the fetched values must already be
            // active when the action starts, not just by the end of the fetch.
            seenInAction = fm->RemoteGetValueFloat("timePlayToShowAds", 1.0f);
        },
        0);
    RunFor(1.0);
    SettleFrame();
    SettleFrame();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_FLOAT_EQ(seenInAction, 45.5f);
    const auto info = log().Lines(LogLevel::Info);
    ASSERT_FALSE(info.empty());
    // rfind with position 0 is a prefix check. Taking the last info line puts the fetch-time
    // message after anything logged while the action ran.
    EXPECT_EQ(info.back().rfind("Remote data loaded and ready for use. Last fetch time ", 0), 0u)
        << info.back();
    EXPECT_NE(info.back().find("2025"), std::string::npos) << info.back();
    EXPECT_EQ(fm->Status(), FirebaseStatus::Initialized);  // fetching leaves the status alone
}

TEST_F(FirebaseRemote, AFailedFetchLogsAndNeverRunsTheActionAndKeepsEarlierValues) {
    FirebaseManager* fm = Started({{"adLoadTimeOut", 5.0f}});
    // A successful fetch comes first so there is an activated value to lose. After the failure the
    // getter must still give 8, not the default 5 or the fallback 1.
    analytics->runtime().PushFetchOutcome(FetchOutcome::Succeed({{"adLoadTimeOut", "8"}}));
    ASSERT_EQ(FetchAndWait(fm), 1);
    analytics->runtime().PushFetchOutcome(FetchOutcome::Fail());
    EXPECT_EQ(FetchAndWait(fm), 0);
    EXPECT_TRUE(log().Contains("task was unsuccessful\nLastFetchStatus: Failure"));
    EXPECT_FLOAT_EQ(fm->RemoteGetValueFloat("adLoadTimeOut", 1.0f), 8.0f);
}

TEST_F(FirebaseRemote, AServerThatNeverAnswersNeverRunsTheAction) {
    FirebaseManager* fm = Started();
    analytics->runtime().PushFetchOutcome(FetchOutcome::Silent());
    EXPECT_EQ(FetchAndWait(fm), 0);
    // Silence is not reported as a failure: no error line appears while the answer is outstanding.
    EXPECT_TRUE(log().Lines(LogLevel::Error).empty());
}

TEST_F(FirebaseRemote, ADelayedAnswerRunsTheActionOnlyWhenItArrives) {
    FirebaseManager* fm = Started();
    analytics->runtime().PushFetchOutcome(FetchOutcome::Succeed({{"k", "v"}}, Delay::Millis(3000)));
    int calls = 0;
    fm->FetchRemoteData([&] { ++calls; }, 0);
    // 2.5 s plus two frames stays short of the 3 s delay, and the further second below passes it.
    RunFor(2.5);
    Frames(2);
    EXPECT_EQ(calls, 0);
    RunFor(1.0);
    SettleFrame();
    SettleFrame();
    EXPECT_EQ(calls, 1);
}

TEST_F(FirebaseRemote, CachedValuesYoungerThanTheExpiryAreServedWithoutAskingTheServer) {
    FirebaseManager* fm = Started();
    analytics->runtime().PushFetchOutcome(FetchOutcome::Succeed({{"k", "first"}}));
    analytics->runtime().PushFetchOutcome(FetchOutcome::Succeed({{"k", "second"}}));
    // The 12-hour expiry does not hold back the first fetch, because nothing is cached yet.
    ASSERT_EQ(FetchAndWait(fm, 12), 1);
    EXPECT_EQ(FetchAndWait(fm, 12), 1);  // cached: the server's second answer is still queued
    EXPECT_EQ(fm->RemoteGetValueString("k", ""), "first");
    EXPECT_EQ(FetchAndWait(fm, 0), 1);  // 0 forces a fresh fetch
    EXPECT_EQ(fm->RemoteGetValueString("k", ""), "second");
}

TEST_F(FirebaseRemote, NothingPassesBeforeTheServiceIsInitialized) {
    FirebaseManager* fm = FirebaseManager::Instance();
    int calls = 0;
    fm->FetchRemoteData([&] { ++calls; }, 0);
    EXPECT_EQ(fm->RemoteGetValueInt("timeBreakUiOff", 10), 10);
    EXPECT_EQ(fm->RemoteGetValueString("s", "d"), "d");
    RunFor(1.0);
    EXPECT_EQ(calls, 0);
    // One message for each refused call: the fetch, the int getter and the string getter.
    EXPECT_EQ(log().Count("Firebase not initialized"), 3);
    // The fetch is turned away before it reaches the SDK, so it is not queued for later either.
    EXPECT_EQ(analytics->runtime().journal().Count("RemoteConfig.FetchAsync"), 0u);
}

TEST_F(FirebaseRemote, GettersConvertEachTypeOrFallBackToTheDefault) {
    FirebaseManager* fm = Started({{"defaultOnly", 7}});
    analytics->runtime().PushFetchOutcome(FetchOutcome::Succeed({
        {"half", "0.5"},
        {"spaced", "  -1.5e2 "},
        {"comma", "1,5"},
        {"wide", "4294967301"},  // 2^32 + 5
        {"intTop", "2147483647"},
        {"belowInt", "-2147483649"},
        {"beyondFloat", "1e39"},
        {"beyondFloatWide", "1e400"},
        {"infinite", "-Infinity"},
        {"notANumber", "NaN"},
        {"word", "abc"},
        {"flag", "true"},
        {"flagNumber", "1"},
    }));
    ASSERT_EQ(FetchAndWait(fm), 1);
    // The warning and error lines are compared exactly below, so the lines from the fetch must go
    // first.
    log().Clear();

    EXPECT_FLOAT_EQ(fm->RemoteGetValueFloat("half", 9.0f), 0.5f);
    EXPECT_FLOAT_EQ(fm->RemoteGetValueFloat("spaced", 9.0f), -150.0f);
    EXPECT_EQ(fm->RemoteGetValueInt("intTop", 9), 2147483647);
    EXPECT_TRUE(fm->RemoteGetValueBoolean("flag", false));
    EXPECT_TRUE(fm->RemoteGetValueBoolean("flagNumber", false));
    EXPECT_EQ(fm->RemoteGetValueInt("defaultOnly", 9), 7);  // a default is a known key
    EXPECT_EQ(fm->RemoteGetValueString("word", "x"), "abc");
    EXPECT_TRUE(log().Contains("-------> Firebase Remote: half | 0.5"));
    // The server text was "true"; the log shows the converted value, written with a capital.
    EXPECT_TRUE(log().Contains("-------> Firebase Remote: flag | True"));

    // Unknown keys: the default, with the NOT FOUND warning.
    EXPECT_FALSE(fm->RemoteGetValueBoolean("isUseAdInterOpen", false));
    // Comparing the whole list also shows that the successful reads above raised no warning.
    EXPECT_EQ(log().Lines(LogLevel::Warning),
              std::vector<std::string>{"-------> Firebase Remote: isUseAdInterOpen NOT FOUND"});

    // Values that do not convert: the default, an error line and the exception itself.
    EXPECT_FLOAT_EQ(fm->RemoteGetValueFloat("comma", 9.0f), 9.0f);
    EXPECT_EQ(fm->RemoteGetValueInt("word", 9), 9);
    // The fallback is true here, so a failed conversion cannot pass for a plain false.
    EXPECT_TRUE(fm->RemoteGetValueBoolean("word", true));
    // Numbers the getter's type cannot hold: the default too, never a wrapped or infinite value.
    EXPECT_EQ(fm->RemoteGetValueInt("wide", 9), 9);
    // This is one below the smallest 32-bit integer; wrapped, it would read as 2147483647.
    EXPECT_EQ(fm->RemoteGetValueInt("belowInt", 9), 9);
    for (const char* key : {"beyondFloat", "beyondFloatWide", "infinite", "notANumber"})
        EXPECT_FLOAT_EQ(fm->RemoteGetValueFloat(key, 9.0f), 9.0f) << key;
    const auto errors = log().Lines(LogLevel::Error);
    // Errors keep call order: comma, word as int, word as bool, wide, belowInt, then the four
    // floats, which makes nine and puts wide at index 3. A new failing read above shifts these
    // indexes.
    ASSERT_EQ(errors.size(), 9u);
    EXPECT_EQ(errors[0].rfind("-------> Firebase Remote: comma Exception: ", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1].rfind("-------> Firebase Remote: word Exception: ", 0), 0u) << errors[1];
    EXPECT_EQ(errors[3],
              "-------> Firebase Remote: wide Exception: [RemoteConfig] value '4294967301' cannot be "
              "read as a 32-bit integer: number out of range");
    EXPECT_EQ(log().Lines(LogLevel::Exception).size(), 9u);
}

TEST_F(FirebaseRemote, NumbersReadTheSameOnADeviceThatWritesDecimalCommas) {
    // Must come before Started, so that initialization, fetch and getters all run under the German
    // locale. A reader that followed it would stop at the point in "0.5" and give 0.
    services_test::DeviceLanguage german("de_DE.UTF-8");
    if (!german.active()) GTEST_SKIP() << "no German locale on this machine";
    FirebaseManager* fm = Started({{"adNativeBannerHeight", 0.25f}});
    analytics->runtime().PushFetchOutcome(
        FetchOutcome::Succeed({{"timePlayToShowAds", "0.5"}, {"big", "1.5e3"}}));
    ASSERT_EQ(FetchAndWait(fm), 1);
    EXPECT_FLOAT_EQ(fm->RemoteGetValueFloat("timePlayToShowAds", 9.0f), 0.5f);
    EXPECT_FLOAT_EQ(fm->RemoteGetValueFloat("big", 9.0f), 1500.0f);
    // This key comes from the defaults rather than the server, so that route is checked under the
    // locale too.
    EXPECT_FLOAT_EQ(fm->RemoteGetValueFloat("adNativeBannerHeight", 9.0f), 0.25f);
    EXPECT_TRUE(log().Contains("-------> Firebase Remote: timePlayToShowAds | 0.5"));
}

// The temporary stream closes at the end of its statement, so the file is complete before the
// fetch. With no "outcome" field, the file counts as a success.
TEST_F(FirebaseRemote, OnADesktopRunTheServerAnswersFromTheDataFolderFile) {
    std::ofstream(data.path() / "remote_config.json")
        << R"({"values": {"timeToShowCommercial": 90, "nativeVideo": false, "adLoadTimeOut": 6.5}})";
    FirebaseManager* fm = Started();
    ASSERT_EQ(FetchAndWait(fm), 1);
    EXPECT_EQ(fm->RemoteGetValueInt("timeToShowCommercial", 120), 90);
    EXPECT_FALSE(fm->RemoteGetValueBoolean("nativeVideo", true));
    EXPECT_FLOAT_EQ(fm->RemoteGetValueFloat("adLoadTimeOut", 5.0f), 6.5f);

    std::ofstream(data.path() / "remote_config.json") << R"({"outcome": "failure"})";
    EXPECT_EQ(FetchAndWait(fm), 0);
    EXPECT_TRUE(log().Contains("task was unsuccessful\nLastFetchStatus: Failure"));
}

// A malformed server file never leaves a fetch hanging: each one completes as a failure, with a warning
// naming the file and the field, and the next good file is read again.
TEST_F(FirebaseRemote, AMalformedServerFileFailsTheFetchNamingTheField) {
    // A null text stands for the padded file, which is built at run time. The warning is matched
    // as a fragment, so some rows give only its beginning.
    struct Case {
        const char* text;
        const char* warning;
    };
    const Case cases[] = {
        {R"({"outcome": 1})", "remote_config.json: outcome: expected \"success\", \"failure\" or \"never\""},
        {R"({"outcome": "sometimes"})", "remote_config.json: outcome: expected"},
        {R"({"delay_ms": "soon"})", "remote_config.json: delay_ms: expected a number"},
        {R"({"delay_ms": 1e300})", "remote_config.json: delay_ms: number out of range (0..60000)"},
        {R"({"delay_ms": -5})", "remote_config.json: delay_ms: number out of range"},
        {R"({"values": [1, 2]})", "remote_config.json: values: expected an object"},
        {R"({"values": {"k": null}})",
         "remote_config.json: values.k: expected a text, a number, true or false"},
        {R"({"values": {"k": {"nested": 1}}})", "remote_config.json: values.k: expected a text"},
        {R"([1, 2])", "remote_config.json: not a JSON object"},
        {"{\"values\": {\"k\": \"\xff\"}}", "remote_config.json: not JSON"},
        // A good answer padded past 1 MiB is refused unread (96 MB once took 343 MB to read).
        {nullptr, "remote_config.json: larger than 1 MiB; the fetch fails"},
    };
    // The JSON is 20 characters long, so adding 2^20 - 19 spaces gives 2^20 + 1 bytes, a single
    // byte over the limit.
    const std::string padded = R"({"values": {"k": 1}})" + std::string((std::size_t{1} << 20) - 19, ' ');
    FirebaseManager* fm = Started();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "padded");
        std::ofstream(data.path() / "remote_config.json", std::ios::trunc) << (c.text ? c.text : padded);
        // Without this, the failure line of the previous case would satisfy the check for this
        // one.
        log().Clear();
        EXPECT_EQ(FetchAndWait(fm), 0);
        EXPECT_TRUE(log().Contains("task was unsuccessful\nLastFetchStatus: Failure"));
        EXPECT_TRUE(log().ContainsFragment(c.warning));
    }
    // The next good file, of exactly 1 MiB, is read.
    const std::string good = R"({"delay_ms": 60000, "values": {"huge": 18446744073709551615}})";
    // Padded to exactly 2^20 bytes, the largest size accepted. Its delay of 60000 is likewise the
    // top of the allowed range, so both limits are shown to be inclusive.
    std::ofstream(data.path() / "remote_config.json", std::ios::trunc)
        << good + std::string((std::size_t{1} << 20) - good.size(), '\n');
    int calls = 0;
    fm->FetchRemoteData([&calls] { ++calls; }, 0);
    // Runs past the 60 s delay, which FetchAndWait's one second would not reach.
    RunFor(61.0);
    SettleFrame();
    SettleFrame();
    EXPECT_EQ(calls, 1);
    // The SDK keeps the exact digits; the 32-bit getter then refuses them instead of reading -1.
    EXPECT_EQ(fm->RemoteGetValueString("huge", ""), "18446744073709551615");
    EXPECT_EQ(fm->RemoteGetValueInt("huge", 9), 9);
}

}  // namespace
