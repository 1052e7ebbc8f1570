// The install-attribution service: the start's calls and timing, the conversion listener, where the secret
// developer key comes from (and that it is never written anywhere), a missing settings asset, and what
// events and revenue records reach the SDK and its record file.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "ServicesWorld.h"
#include "framework/services/AppsFlyerManager.h"
#include "framework/services/AppsFlyerSettings.h"

namespace {

using engine::LogLevel;
using engine::sdk::Delay;
using engine::sdk::attribution::ConversionScript;
using engine::sdk::attribution::MediationNetwork;
using Korvath::Base::AppsFlyer::AppsFlyerManager;
using Korvath::Base::AppsFlyer::AppsFlyerSettings;

// Drives the attribution manager's start coroutine against a scripted SDK and reads the outcome
// from the SDK's call journal and records, the log and a file of JSON lines. A test first sets the
// inputs, namely the settings asset, the key lookup and the conversion script, then launches the
// start and moves time on, because the SDK comes up only after a wait. Settings and lookup are
// static state that outlives a test, so the fixture sets them up and puts them back around each
// one.
constexpr const char* kSecret = "sEcReT-dev-key-8842";

class AppsFlyer : public services_test::ServicesWorld {
  protected:
    AppsFlyer() {
        AppsFlyerSettings::ClearCache();
        SetKeyVariable(kSecret);
    }
    // This body runs before the content member is destroyed, so the resource folder is already
    // reset when the test's own folder goes away.
    ~AppsFlyer() override {
        AppsFlyerSettings::SetEnvironmentLookup(nullptr);
        AppsFlyerSettings::ClearCache();
        engine::Resources::SetContentFolder({});
    }
    void SetKeyVariable(std::optional<std::string> value) {
        // The lambda holds its own copy of the value, since the lookup is called long after this
        // function has returned. Other variable names answer as unset.
        AppsFlyerSettings::SetEnvironmentLookup([value](const char* name) -> std::optional<std::string> {
            if (std::string(name) == AppsFlyerSettings::kDevKeyVariable) return value;
            return std::nullopt;
        });
    }
    // Packages a settings asset of our own (or none) in a content folder of the test.
    void UseAsset(std::optional<std::string> json) {
        std::filesystem::create_directories(content.path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything reads it. Without json the folder stays empty and the
        // settings lookup finds no asset.
        if (json) std::ofstream(content.path() / "AppsFlyerSettingsAsset.json") << *json;
        engine::Resources::SetContentFolder(content.path());
        // Settings read from the previous folder must be forgotten, or the next Instance call
        // could still answer with them.
        AppsFlyerSettings::ClearCache();
    }
    // Only launches the start on the manager; the caller has to run time forward and can watch the
    // returned handle to see when it ends.
    engine::Coroutine Start() {
        AppsFlyerManager* am = AppsFlyerManager::Instance();
        return am->StartCoroutine(am->DoInit());
    }
    engine::sdk::attribution::AttributionRuntime& sdk() { return attribution->runtime(); }

    services_test::TempFolder content;
};

// No UseAsset here, so this reads the asset that ships with the project; a real key put into it
// fails the test.
TEST_F(AppsFlyer, TheCommittedAssetHoldsOnlyThePlaceholderKey) {
    const AppsFlyerSettings* settings = AppsFlyerSettings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->devKey, AppsFlyerSettings::kDevKeyPlaceholder);
    EXPECT_FALSE(settings->appID.empty());
}

TEST_F(AppsFlyer, TheStartBringsTheSdkUpInOrderBetweenTwoWaitsWithoutWaitingForAnAnswer) {
    sdk().SetConversion({ConversionScript::Kind::Success, "{}", Delay::Millis(60'000)});  // answers late
    engine::Coroutine run = Start();
    RunFor(0.05);
    EXPECT_EQ(sdk().journal().Count("InitSdk"), 0u);  // still in the first 0.1 s
    RunFor(0.1);
    // At 0.15 s the first wait is over and the SDK is up, while the coroutine still sits in its
    // second wait. By 0.25 s it has ended, although the conversion answer is not due for 60 s.
    EXPECT_TRUE(sdk().started());
    EXPECT_TRUE(run.IsRunning());
    RunFor(0.1);
    EXPECT_FALSE(run.IsRunning());

    std::vector<std::string> calls;
    for (const auto& e : sdk().journal().Entries()) calls.push_back(e.call);
    // The comparison covers the whole journal, so an extra, missing or reordered call fails: the
    // tracking wait and the debug flag must both be set before InitSdk.
    EXPECT_EQ(calls, (std::vector<std::string>{"WaitForTrackingAuthorization", "SetIsDebug", "InitSdk",
                                               "StartSdk"}));
    EXPECT_EQ(sdk().trackingWaitSeconds(), 60);
    EXPECT_TRUE(sdk().hasDevKey());
    EXPECT_EQ(sdk().appId(), AppsFlyerSettings::Instance()->appID);
    EXPECT_TRUE(sdk().hasListener());  // the committed asset asks for conversion data
}

TEST_F(AppsFlyer, ConversionCallbacksOnlyLogThroughTheSdkAndOnlyWithAListener) {
    struct Case {
        bool getConversionData;
        ConversionScript::Kind kind;
        const char* line;
    };
    const Case cases[] = {
        {true, ConversionScript::Kind::Success, "[Attribution] didReceiveConversionData: data"},
        {true, ConversionScript::Kind::Failure, "[Attribution] didReceiveConversionDataWithError: data"},
        {true, ConversionScript::Kind::AppOpen, "[Attribution] onAppOpenAttribution: data"},
        {true, ConversionScript::Kind::AppOpenFailure, "[Attribution] onAppOpenAttributionFailure: data"},
        {false, ConversionScript::Kind::Success, nullptr},
    };
    // The cases share one world and one SDK, so each pass starts the service again on top of the
    // last. The case without a listener comes last and so also shows that the earlier listener
    // does not linger.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line ? c.line : "no listener");
        UseAsset(std::string(
                     R"({"devKey": "SET_OUTSIDE_THE_REPOSITORY", "appID": "app.id", "getConversionData": )") +
                 (c.getConversionData ? "true" : "false") + "}");
        // Cleared for each case, so the count below sees this start's lines only.
        log().Clear();
        // The answer is due after 100 ms, well inside the one second run below.
        sdk().SetConversion({c.kind, "data", Delay::Millis(100)});
        engine::Coroutine run = Start();
        RunFor(1.0);
        ASSERT_FALSE(run.IsRunning());
        EXPECT_EQ(sdk().hasListener(), c.getConversionData);
        const auto lines = log().Lines(LogLevel::Info);
        const auto conversion = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
            // rfind from position 0 matches only at the start of the line, so this is a prefix
            // test.
            return l.rfind("[Attribution] ", 0) == 0;
        });
        if (c.line) {
            // Exactly one line: the repeated starts must not make an answer arrive twice.
            EXPECT_EQ(conversion, 1);
            EXPECT_TRUE(log().Contains(c.line));
        } else {
            EXPECT_EQ(conversion, 0);
        }
    }
}

TEST_F(AppsFlyer, AConversionAnswerAfterTheServiceIsGoneReachesNobody) {
    sdk().SetConversion({ConversionScript::Kind::Success, "late", Delay::Millis(500)});
    engine::Coroutine run = Start();
    RunFor(0.3);
    ASSERT_TRUE(sdk().started());
    // Destroyed at 0.3 s with the answer due 0.5 s after it is scripted, so the answer comes due
    // during the next second, when the manager is gone.
    world.engine().Destroy(&AppsFlyerManager::Instance()->gameObject());
    RunFor(1.0);
    EXPECT_FALSE(log().ContainsFragment("didReceiveConversionData"));
}

TEST_F(AppsFlyer, TheKeyComesFromTheVariableElseTheDataFolderFileElseNowhere) {
    // Variable set: used.
    Start();
    RunFor(0.3);
    EXPECT_TRUE(sdk().started());
    EXPECT_EQ(AppsFlyerSettings::Instance()->ResolveDevKey(), kSecret);

    // No variable: the data folder's file.
    SetKeyVariable(std::nullopt);
    // The spaces and the line break around the key are there to be trimmed; the resolved key has
    // neither.
    std::ofstream(data.path() / AppsFlyerSettings::kDevKeyFileName) << "  file-key-77\n";
    EXPECT_EQ(AppsFlyerSettings::Instance()->ResolveDevKey(), "file-key-77");

    // Neither: the placeholder is no key, so the SDK is not started.
    std::filesystem::remove(data.path() / AppsFlyerSettings::kDevKeyFileName);
    EXPECT_EQ(AppsFlyerSettings::Instance()->ResolveDevKey(), "");
}

TEST_F(AppsFlyer, WithoutAKeyTheSdkStaysOffAndTheStartStillEnds) {
    SetKeyVariable(std::nullopt);
    engine::Coroutine run = Start();
    RunFor(0.3);
    EXPECT_FALSE(run.IsRunning());
    EXPECT_FALSE(sdk().started());
    EXPECT_EQ(sdk().journal().Count("InitSdk"), 0u);
    // One warning for the whole start, and it names the variable to set.
    ASSERT_EQ(log().Lines(LogLevel::Warning).size(), 1u);
    EXPECT_NE(log().Lines(LogLevel::Warning)[0].find(AppsFlyerSettings::kDevKeyVariable), std::string::npos);
}

TEST_F(AppsFlyer, TheSecretKeyIsNeverWrittenToTheLogTheJournalOrTheRecordFile) {
    // Debug mode and conversion data are both switched on, so the search also covers what those
    // paths write.
    UseAsset(
        R"({"devKey": "SET_OUTSIDE_THE_REPOSITORY", "appID": "app.id", "getConversionData": true, "isDebug": true})");
    engine::Coroutine run = Start();
    RunFor(1.0);
    ASSERT_TRUE(sdk().started());
    // Puts a record in the file, as a search through an empty file would pass without proving
    // anything.
    AppsFlyerManager::Instance()->LogEvent("attribution_test", {{"k", "v"}});

    for (const auto& line : log().AllLines()) EXPECT_EQ(line.find(kSecret), std::string::npos) << line;
    EXPECT_EQ(sdk().journal().Dump().find(kSecret), std::string::npos);
    EXPECT_EQ(services_test::ReadAll(data.path() / "attribution.jsonl").find(kSecret), std::string::npos);
}

TEST_F(AppsFlyer, AMissingSettingsAssetIsAnErrorAndTheGameCarriesOnWithoutAttribution) {
    UseAsset(std::nullopt);
    EXPECT_EQ(AppsFlyerSettings::Instance(), nullptr);
    // The Instance call above may have logged already; after this, the message checked below can
    // only come from the start.
    log().Clear();
    engine::Coroutine run = Start();
    RunFor(0.3);
    EXPECT_FALSE(run.IsRunning());
    EXPECT_FALSE(sdk().started());
    EXPECT_TRUE(log().Contains("Attribution is off for this run: no attribution settings asset"));
    // Later calls still reach the SDK, which keeps them by its own rules.
    AppsFlyerManager::Instance()->LogImpression({});
    ASSERT_EQ(sdk().Records().size(), 1u);
    // The record carries the SDK's state at the time of the call, here not started.
    EXPECT_FALSE(sdk().Records()[0].started);
}

// Start is never called here: the calls are recorded all the same, in call order, so index 3 is
// the revenue in both the records and the file.
TEST_F(AppsFlyer, ImpressionsEventsAndRevenueReachTheSdkUnchangedAndTheRecordFile) {
    AppsFlyerManager* am = AppsFlyerManager::Instance();
    am->LogImpression({});
    am->LogImpression(
        {{"mediation", "GoogleAdMob"}, {"monetizationNetwork", "googleadmob"}, {"revenue", "0.0125"}});
    am->LogEvent("Level_Win", {{"Level", "3"}});
    am->LogRevenue("googleadmob", MediationNetwork::GoogleAdMob, "USD", 0.0125,
                   {{"ad_unit", "unit-1"}, {"ad_type", "Interstitial"}, {"country", ""}});

    const auto records = sdk().Records();
    ASSERT_EQ(records.size(), 4u);
    // The caller passes only values; the event name is added on the way, even when the list is
    // empty.
    EXPECT_EQ(records[0].name, "Ads_Impression");
    EXPECT_TRUE(records[0].values.empty());
    EXPECT_EQ(records[1].values[0], (std::pair<std::string, std::string>{"mediation", "GoogleAdMob"}));
    EXPECT_EQ(records[2].name, "Level_Win");  // no name rules here
    EXPECT_EQ(records[3].revenue.mediationNetwork, MediationNetwork::GoogleAdMob);
    EXPECT_DOUBLE_EQ(records[3].revenue.eventRevenue, 0.0125);

    const auto lines = services_test::ReadLines(data.path() / "attribution.jsonl");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["event"], "Ads_Impression");
    // The file spells the network as text where the record holds an enum, and the extra pairs go
    // under a key of their own, apart from the revenue fields.
    auto revenue = nlohmann::json::parse(lines[3]);
    EXPECT_EQ(revenue["ad_revenue"]["mediation_network"], "GoogleAdMob");
    EXPECT_EQ(revenue["ad_revenue"]["currency"], "USD");
    EXPECT_EQ(revenue["additional"]["ad_type"], "Interstitial");
}

}  // namespace
