// The ads manager facade: refusals before and during the start, the start itself, the status events and
// log lines, the cooldown rules, the rewarded toast, paid impressions and the bounded load wait.
#include <gtest/gtest.h>

#include "AdsWorld.h"
#include "platform/sdk/attribution/AttributionRuntime.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RichTextLabel.h"

namespace ads_test {
namespace {

// An empty fixture, so GoogleTest builds a fresh AdsWorld for each test and nothing carries over.
// Tests that look at the time before or during the start call Build() and drive DoInit()
// themselves; the others call Start(). Engine time moves by Step, StepUntil and RunFor, while the
// cooldown is measured on localTime, which the tests move by Advance. Results are read back from
// the log, the SDK journal, the analytics events and the attribution records.
class Facade : public AdsWorld {};

TEST_F(Facade, EveryCallBeforeTheStartIsRefusedWithItsLineAndRunsNoAction) {
    Build();
    bool ran = false;
    manager->ShowRewarded(PlacementOrder::One, "fix_car", [&] { ran = true; });
    manager->ShowInterstitial(AdsType::Interstitial, PlacementOrder::One, "BACK_TO_GARA",
                              [&] { ran = true; });
    manager->LoadMrec(AdsType::Mrec, PlacementOrder::One);
    EXPECT_EQ(manager->GetAdsStatus(AdsType::Rewarded, PlacementOrder::One), AdsEvents::None);
    EXPECT_EQ(manager->ShowNativePlatform(PlacementOrder::One, "x", "native_template"), nullptr);
    // Three seconds for an action that was deferred rather than dropped; without them the check on
    // ran would only show that nothing ran inside the calls.
    RunFor(3);
    EXPECT_FALSE(ran);
    // One line per refused call: two shows, the MREC load, the status query and the native show
    // make five. A query is refused with the same line and still returns a usable default, None or
    // a null pointer.
    EXPECT_EQ(log().Count("AdsManager------: AdsManager is not initialized"), 5);
    EXPECT_TRUE(log().Contains("AdsManager not initialized"));
    EXPECT_EQ(sdk().journal().Count("InterstitialAd.Load"), 0u);
    EXPECT_TRUE(EventNames().empty());
}

}  // namespace
}  // namespace ads_test

namespace ads_test {
namespace {

TEST_F(Facade, TheStartBuildsEveryPlacementAndEndsInitialized) {
    Start();
    EXPECT_EQ(network->status, InitiationStatus::Initialized);
    // The counts follow from the settings Start() uses by default, which give one placement to
    // each of the eight lists. Other tests depend on this when they address PlacementOrder::One.
    EXPECT_EQ(network->interList.size(), 1u);
    EXPECT_EQ(network->rewardedList.size(), 1u);
    EXPECT_EQ(network->appOpenList.size(), 1u);
    EXPECT_EQ(network->bannerList.size(), 1u);
    EXPECT_EQ(network->mrecList.size(), 1u);
    EXPECT_EQ(network->mrecOpenList.size(), 1u);
    EXPECT_EQ(network->interOpenList.size(), 1u);
    EXPECT_EQ(network->nativeOverlayList.size(), 1u);
    EXPECT_EQ(network->interList[0]->gameObject().name(), "AdmobInterstitialController");
    EXPECT_EQ(sdk().journal().Count("MobileAds.Initialize"), 1u);
    EXPECT_TRUE(sdk().raiseAdEventsOnMainThread());
    // Building a placement requests nothing: its status stays None until somebody asks for a load.
    EXPECT_EQ(manager->GetAdsStatus(AdsType::Interstitial, PlacementOrder::One), AdsEvents::None);
}

}  // namespace
}  // namespace ads_test

namespace ads_test {
namespace {

using Korvath::Base::UI::UIToatsController;

TEST_F(Facade, ASettingsAssetWithoutNetworksFailsTheStartAndEveryLaterCall) {
    Build(std::make_shared<AdsSettings>());
    engine::Coroutine run = manager->StartCoroutine(manager->DoInit());
    // No frame is stepped between the start and this check, so DoInit must reach its refusal
    // before its first wait. The returned coroutine is already finished.
    EXPECT_FALSE(run.IsRunning());
    EXPECT_EQ(manager->status, InitiationStatus::Failed);
    EXPECT_TRUE(log().Contains("AdsManager------: AdsNetworks NULL or Empty --> return"));
    // A failed start is kept in the status, and later calls report that failure instead of the
    // "not initialized" line they write before a start.
    manager->LoadRewarded(PlacementOrder::One);
    EXPECT_TRUE(log().Contains("AdsManager------: AdsManager initial failed"));
}

TEST_F(Facade, ASecondStartIsRefused) {
    Start();
    engine::Coroutine again = manager->StartCoroutine(manager->DoInit());
    EXPECT_FALSE(again.IsRunning());
    EXPECT_TRUE(log().Contains("AdsManager------: AdsManager already initialized"));
    // The count covers both starts: the refused one must return before it reaches the SDK, or this
    // would be 2.
    EXPECT_EQ(sdk().journal().Count("MobileAds.Initialize"), 1u);
}

TEST_F(Facade, TheStartWaitsAQuarterSecondAfterTheNetwork) {
    Build();
    StartAnalytics();
    engine::Coroutine run = manager->StartCoroutine(manager->DoInit());
    // The status changes before DoInit first yields, so a call made in the same frame is already
    // refused as "initializing" and not as "not initialized".
    EXPECT_EQ(manager->status, InitiationStatus::Initializing);
    manager->LoadRewarded(PlacementOrder::One);
    EXPECT_TRUE(log().Contains("AdsManager------: AdsManager initializing"));
    // The timing below counts from the frame in which the network reports Initialized, so the test
    // stops here if that never happens.
    ASSERT_TRUE(StepUntil([&] { return network->status == InitiationStatus::Initialized; }));
    // The two runs bracket the quarter second: 0.2 s after the network the start is still running,
    // and at 0.3 s it has ended.
    RunFor(0.2);
    EXPECT_TRUE(run.IsRunning());
    RunFor(0.1);
    EXPECT_FALSE(run.IsRunning());
}

TEST_F(Facade, EachStatusChangeIsOneLogLineAndOneAnalyticsEvent) {
    Start();
    manager->LoadInterstitial(AdsType::Interstitial, PlacementOrder::One);
    // The log line joins network and kind, then the event, the unit id and the position. A load is
    // given no position by its caller, and "default" stands in the line and in the event's
    // parameter.
    EXPECT_TRUE(
        log().Contains("AdsManager------: Admob_Interstitial | LoadRequest | " + kInterUnit + " | default"));
    auto events = analytics->runtime().Events();
    // Calling back() on an empty vector is undefined, so this has to be an ASSERT that leaves the
    // test.
    ASSERT_FALSE(events.empty());
    const auto& e = events.back();
    EXPECT_EQ(e.name, "Interstitial_LoadRequest");
    ASSERT_EQ(e.parameters.size(), 4u);
    std::vector<std::pair<std::string, std::string>> params;
    // std::get throws when a parameter holds another type, so this loop also requires all four
    // values to be strings. The comparison below then fixes their order as well as their content.
    for (const auto& p : e.parameters) params.emplace_back(p.name, std::get<std::string>(p.value));
    EXPECT_EQ(params, (std::vector<std::pair<std::string, std::string>>{{"network", "Admob"},
                                                                        {"type", "Interstitial"},
                                                                        {"position", "default"},
                                                                        {"adunitid", kInterUnit}}));
}

TEST_F(Facade, TheCooldownFollowsTheFullScreenAdsThatSetIt) {
    Start();
    for (AdsType t : {AdsType::Interstitial, AdsType::Rewarded, AdsType::InterOpen})
        manager->LoadInterstitial(t, PlacementOrder::One);
    manager->LoadRewarded(PlacementOrder::One);
    RunFor(1);
    // The first full-screen request of a run passes: the last show counts as ten minutes ago.
    EXPECT_TRUE(manager->IsTimeToShowAd());
    EXPECT_TRUE(
        log().Contains("AdsManager------: Total Time play: 600 - Time to show ads: 20 - Can show ads: True"));

    // restarts says whether the event starts the cooldown again. ShowSuccess does so for
    // Interstitial, Rewarded and AppOpen, but not for InterOpen, Mrec or Banner, and the Close of
    // an interstitial does not either.
    struct Case {
        AdsType type;
        AdsEvents event;
        bool restarts;
    };
    for (Case c : {Case{AdsType::Interstitial, AdsEvents::ShowSuccess, true},
                   Case{AdsType::Rewarded, AdsEvents::ShowSuccess, true},
                   Case{AdsType::AppOpen, AdsEvents::ShowSuccess, true},
                   Case{AdsType::InterOpen, AdsEvents::ShowSuccess, false},
                   Case{AdsType::Mrec, AdsEvents::ShowSuccess, false},
                   Case{AdsType::Banner, AdsEvents::ShowSuccess, false},
                   Case{AdsType::Interstitial, AdsEvents::Close, false}}) {
        // Puts each case well past the 20-second cooldown, so a restart by an earlier row can't
        // leak into the next. Five seconds after the event, a row that restarts has 5 s elapsed
        // and is held back. A row that doesn't still counts from the older show, at least 1005 s
        // ago, and passes.
        localTime->Advance(1000);
        manager->SetStatus(AdsNetworks::Admob, c.type, "unit", "x", c.event, AdsNetworks::Admob);
        localTime->Advance(5);
        EXPECT_EQ(manager->IsTimeToShowAd(), !c.restarts)
            << AdsTypeName(c.type) << " " << AdsEventsName(c.event);
    }
}

TEST_F(Facade, AnInterstitialWithinTheCooldownDoesNothingAtAll) {
    Start();
    // The ad is loaded first, so that the cooldown and not a missing ad is what stops the show
    // below.
    manager->LoadInterstitial(AdsType::Interstitial, PlacementOrder::One);
    RunFor(1);
    // Reporting the status directly starts the cooldown without playing a real ad, which leaves
    // the journal's show count at zero.
    manager->SetStatus(AdsNetworks::Admob, AdsType::Rewarded, "unit", "x", AdsEvents::ShowSuccess,
                       AdsNetworks::Admob);
    localTime->Advance(19.5);
    bool closed = false;
    // Cleared so that the exact list of warnings below holds what the refused show wrote and
    // nothing from the start or the load.
    log().Clear();
    manager->ShowInterstitial(AdsType::Interstitial, PlacementOrder::One, "Win", [&] { closed = true; });
    RunFor(4);
    // The caller's action is dropped, not postponed: it has not run four seconds later, so callers
    // can't rely on it to continue their flow when the cooldown refuses a show.
    EXPECT_FALSE(closed);
    EXPECT_EQ(sdk().journal().Count("InterstitialAd.Show"), 0u);
    EXPECT_EQ(log().Lines(engine::LogLevel::Warning),
              (std::vector<std::string>{
                  "AdsManager------: Total Time play: 19.5 - Time to show ads: 20 - Can show ads: False"}));
    // Brings the elapsed time from 19.5 to exactly 20 seconds. The show passes, so the limit is
    // inclusive.
    localTime->Advance(0.5);
    manager->ShowInterstitial(AdsType::Interstitial, PlacementOrder::One, "Win");
    EXPECT_EQ(sdk().journal().Count("InterstitialAd.Show"), 1u);
}

TEST_F(Facade, TheCooldownHoldsInterstitialsOfBothKindsButNeverRewardedAds) {
    Start();
    manager->LoadInterstitial(AdsType::InterOpen, PlacementOrder::One);
    manager->LoadRewarded(PlacementOrder::One);
    RunFor(1);
    // An app-open starts the cooldown here, which shows that one timer is shared between the
    // kinds. Both loaded ads are then tried within it: the InterOpen show is held and the rewarded
    // show goes through.
    manager->SetStatus(AdsNetworks::Admob, AdsType::AppOpen, "unit", "x", AdsEvents::ShowSuccess,
                       AdsNetworks::Admob);
    manager->ShowInterstitial(AdsType::InterOpen, PlacementOrder::One, "Inter Open");
    EXPECT_EQ(sdk().journal().Count("InterstitialAd.Show"), 0u);
    manager->ShowRewarded(PlacementOrder::One, "fix_car");
    EXPECT_EQ(sdk().journal().Count("RewardedAd.Show"), 1u);
}

TEST_F(Facade, AClockSetBackDoesNotHoldFullScreenAdsForTheLengthOfTheShift) {
    Start();
    manager->SetStatus(AdsNetworks::Admob, AdsType::Interstitial, "unit", "x", AdsEvents::ShowSuccess,
                       AdsNetworks::Admob);
    // The elapsed time becomes 0 - 3600 = -3600 seconds. A plain "elapsed >= 20" test would refuse
    // full-screen ads for the next 3620 seconds, so a negative value has to count as expired.
    localTime->Advance(-3600);
    EXPECT_TRUE(manager->IsTimeToShowAd());
    EXPECT_TRUE(log().Contains(
        "AdsManager------: Total Time play: -3600 - Time to show ads: 20 - Can show ads: True"));
}

TEST_F(Facade, ARewardedShowWithNothingReadyShowsTheToastAndLeavesTheLoadRunning) {
    auto* go = world.Create("Toast");
    auto* toast = go->AddComponent<UIToatsController>();
    toast->_toastText = world.Create("Text", &go->transform())->AddComponent<engine::RichTextLabel>();
    toast->_canvasGroup = go->AddComponent<engine::CanvasGroup>();
    Start();
    // Queued before the load, because the load takes its scripted outcome from here. The
    // two-second fill keeps the placement in the loading state while the first show is tried.
    sdk().outcomes().Queue(kRewardUnit, LoadOutcome::Fill(Delay::Millis(2000)));
    manager->LoadRewarded(PlacementOrder::One);
    Step();
    manager->ShowRewarded(PlacementOrder::One, "fix_car");
    EXPECT_EQ(toast->_toastText->text(), "Ads not available");
    EXPECT_TRUE(log().Contains("AdsManager------: Admob_Rewarded is loading --> return"));
    // The show must not issue a second request while the first is on its way, so the journal still
    // holds a single load.
    EXPECT_EQ(sdk().journal().Count("RewardedAd.Load"), 1u);

    // Clearing the label lets the second show be judged on its own. By then 2.5 s have passed and
    // the two-second fill has arrived, so an ad is ready and the toast stays untouched.
    toast->_toastText->SetText("");
    RunFor(2.5);
    manager->ShowRewarded(PlacementOrder::One, "fix_car");
    EXPECT_EQ(toast->_toastText->text(), "");
}

TEST_F(Facade, AnAppOpenWithinTheCooldownLeavesBannersAndMrecsAlone) {
    Start();
    manager->LoadAppOpen(PlacementOrder::One);
    manager->LoadMrec(AdsType::Mrec, PlacementOrder::One);
    RunFor(1);
    manager->ShowMrec(AdsType::Mrec, PlacementOrder::One, AdsPos::Center, {0, 0}, "Win");
    // Starts the cooldown while the MREC is on screen. An app-open that is allowed hides the MREC,
    // so the cooldown has to be checked before anything is hidden; otherwise a refused show would
    // still cost the player's view its MREC.
    manager->SetStatus(AdsNetworks::Admob, AdsType::Interstitial, "unit", "x", AdsEvents::ShowSuccess,
                       AdsNetworks::Admob);
    manager->ShowAppOpen(PlacementOrder::One, "Pause");
    EXPECT_EQ(Mrec()->Status(), AdsEvents::ShowSuccess);
    EXPECT_EQ(sdk().journal().Count("AppOpenAd.Show"), 0u);

    // 30 seconds exceed the 20-second cooldown, so the same call now goes through and takes the
    // MREC down.
    localTime->Advance(30);
    manager->ShowAppOpen(PlacementOrder::One, "Pause");
    EXPECT_EQ(Mrec()->Status(), AdsEvents::LoadRequest);  // hidden, and a fresh one loads
    EXPECT_EQ(sdk().journal().Count("AppOpenAd.Show"), 1u);
}

TEST_F(Facade, AResumeOffersAnAppOpenButNotBeforeTheStart) {
    Build();
    // A pause and resume before the start are only logged. The manager must cope with these
    // callbacks while it has no placements to show.
    engine::Application::SetPaused(true);
    engine::Application::SetPaused(false);
    EXPECT_TRUE(log().Contains("OnApplicationPause: True"));
    EXPECT_TRUE(log().Contains("OnApplicationPause: False"));
    Start();
    manager->LoadAppOpen(PlacementOrder::One);
    RunFor(1);
    engine::Application::SetPaused(true);
    engine::Application::SetPaused(false);
    EXPECT_EQ(sdk().journal().Count("AppOpenAd.Show"), 0u);  // at the end of the frame
    // The resume only schedules the app-open, and this frame carries it out. Checking straight
    // after SetPaused(false) would find no show.
    Step();
    EXPECT_EQ(sdk().journal().Count("AppOpenAd.Show"), 1u);
    // The resume path passes the position itself; no caller in this test names it.
    EXPECT_EQ(AppOpen()->position, "Pause");
}

TEST_F(Facade, TheBackgroundTripOfAFullScreenAdShowsNoAppOpenAfterIt) {
    Start();
    manager->adsConfigs.timePlayToShowAds = 0;  // so only the ad's own pause could let an app-open through
    sdk().SetPauseAroundFullScreen(true);
    // The app-open has to be loaded, or its absence after the two full-screen ads would prove
    // nothing.
    manager->LoadAppOpen(PlacementOrder::One);
    manager->LoadInterstitial(AdsType::Interstitial, PlacementOrder::One);
    manager->LoadRewarded(PlacementOrder::One);
    RunFor(1);
    manager->ShowInterstitial(AdsType::Interstitial, PlacementOrder::One, "Win");
    RunFor(3);
    manager->ShowRewarded(PlacementOrder::One, "fix_car");
    RunFor(3);
    // Two ads, each with one pause and one resume, make four calls. This confirms that the
    // simulated trips to the background took place before the next lines conclude that they
    // brought no app-open.
    EXPECT_EQ(sdk().journal().Count("Application.SetPaused"), 4u) << sdk().journal().Dump();
    EXPECT_EQ(sdk().journal().Count("AppOpenAd.Show"), 0u);
    // One line for each resume that was recognised as the ad's own.
    EXPECT_EQ(log().Count("AdsManager------: Resume from a full-screen ad --> no AppOpen"), 2);
    // The player's own trip to the background still brings one.
    engine::Application::SetPaused(true);
    engine::Application::SetPaused(false);
    // The app-open waits for the end of the frame, as after every resume that offers one.
    Step();
    EXPECT_EQ(sdk().journal().Count("AppOpenAd.Show"), 1u);
}

TEST_F(Facade, AMissingPaidValueStillSendsBothAttributionRecordsWithDefaults) {
    Start();
    manager->LogImpressionData(AdsNetworks::Admob, AdsType::Banner, "unit", std::nullopt);
    EXPECT_TRUE(log().Contains("AdsManager------: LogImpressionData: data NULL"));
    auto records = attribution->runtime().Records();
    // Guards the two indexed reads below. The first record is the impression event, whose values
    // are all text, so its revenue is "0"; the second is the revenue record with typed fields and
    // a numeric 0.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].values, (engine::sdk::attribution::StringMap{{"mediation", "Custom"},
                                                                      {"monetizationNetwork", ""},
                                                                      {"ad_format", ""},
                                                                      {"ad_unit_name", ""},
                                                                      {"country", ""},
                                                                      {"revenue", "0"},
                                                                      {"currency", "USD"}}));
    EXPECT_EQ(records[1].revenue.mediationNetwork, engine::sdk::attribution::MediationNetwork::Custom);
    EXPECT_EQ(records[1].revenue.currencyIso4217Code, "USD");
    EXPECT_EQ(records[1].revenue.eventRevenue, 0);
}

TEST_F(Facade, WaitingForALoadEndsOnItsAnswerOrAfterTheSettingsLimit) {
    AdmobUnitID android;
    // Only interstitials and app-opens get placements in these settings. Rewarded has none, so
    // waiting for it covers a kind that can never answer.
    android.interIds = {Placement{{"inter-a"}}};
    android.appOpenIds = {Placement{{""}}};
    Start(SettingsWith(android));
    manager->LoadInterstitial(AdsType::Interstitial, PlacementOrder::One);
    engine::Coroutine inter =
        manager->StartCoroutine(manager->WaitAdLoaded(AdsType::Interstitial, PlacementOrder::One));
    RunFor(0.5);
    // The wait ends early because the load is answered within half a second, long before the
    // limit.
    EXPECT_FALSE(inter.IsRunning());

    struct Case {
        AdsType type;
        const char* status;
    };
    // Both rows end with status None, for different reasons: the app-open's load was refused, and
    // no rewarded load was ever requested. Neither ends the wait early; it runs to its limit.
    for (Case c : {Case{AdsType::AppOpen, "None"}, Case{AdsType::Rewarded, "None"}}) {
        manager->LoadAppOpen(PlacementOrder::One);  // refused: the id is empty
        engine::Coroutine wait = manager->StartCoroutine(manager->WaitAdLoaded(c.type, PlacementOrder::One));
        // 4.9 s leaves the wait running and 0.2 s more takes it to 5.1 s, so the five-second limit
        // falls between the two checks.
        RunFor(4.9);
        EXPECT_TRUE(wait.IsRunning());
        RunFor(0.2);
        EXPECT_FALSE(wait.IsRunning()) << AdsTypeName(c.type);
        EXPECT_TRUE(log().Contains("AdsManager------: WaitAdLoaded " + AdsTypeName(c.type) +
                                   " 1: " + c.status + " after 5 seconds --> stop waiting"));
    }
}

// The wait's bound is real time: a paused game (time scale 0) does not stretch it, and frames longer than the
// engine's capped step do not either (a bound on game or capped time would need fifteen two-second frames).
TEST_F(Facade, TheLoadWaitsBoundIsRealTimeWhateverTheTimeScaleOrTheFrameLength) {
    AdmobUnitID android;
    android.appOpenIds = {Placement{{""}}};  // a load that is refused, so the status stays None
    Start(SettingsWith(android));
    const std::string kGaveUp =
        "AdsManager------: WaitAdLoaded AppOpen 1: None after 5 seconds --> stop waiting";
    struct Case {
        const char* name;
        float timeScale;
        double frameSeconds;
        int framesStillWaiting;  // the last frame that ends before five seconds of real time
    };
    // In real time, 16 frames of 0.3 s make 4.8 s and the 17th makes 5.1. Two frames of 2 s make 4
    // and the third makes 6. Three frames of 1.5 s make 4.5 and the fourth makes 6. In each row
    // the wait must survive the first figure and end on the second.
    for (const Case& c : {Case{"paused", 0, 0.3, 16}, Case{"two-second frames", 1, 2.0, 2},
                          Case{"paused, frames of 1.5 s", 0, 1.5, 3}}) {
        SCOPED_TRACE(c.name);
        engine::Time::SetTimeScale(c.timeScale);
        // The log is not cleared between rows and all three give up with the same text, so each
        // row compares against the count it started with.
        const int warnings = log().Count(kGaveUp);
        engine::Coroutine wait =
            manager->StartCoroutine(manager->WaitAdLoaded(AdsType::AppOpen, PlacementOrder::One));
        Step(c.framesStillWaiting, c.frameSeconds);
        EXPECT_TRUE(wait.IsRunning());
        Step(1, c.frameSeconds);
        EXPECT_FALSE(wait.IsRunning());
        EXPECT_EQ(log().Count(kGaveUp), warnings + 1);
        // The time scale is engine-wide state and has to be put back. The checks above are
        // EXPECTs, so a failing one still reaches this line.
        engine::Time::SetTimeScale(1);
    }
}

TEST_F(Facade, StatusOfAKindWithoutPlacementsIsNoneAndNativeReadsTheOverlay) {
    Start();
    // AdsType::None belongs to no placement list. The manager logs that and answers None instead
    // of indexing into an empty list.
    EXPECT_EQ(manager->GetAdsStatus(AdsType::None, PlacementOrder::One), AdsEvents::None);
    EXPECT_TRUE(log().Contains("AdsManager------: AdsPlacementBase is empty"));
    // Native has no status of its own here: loading the overlay placement is what moves the status
    // reported for AdsType::Native.
    manager->LoadNativeOverlay(PlacementOrder::One);
    EXPECT_EQ(manager->GetAdsStatus(AdsType::Native, PlacementOrder::One), AdsEvents::LoadRequest);
}

}  // namespace
}  // namespace ads_test
