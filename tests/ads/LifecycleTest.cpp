// The placement life cycle, on an interstitial placement driven by the stand-in's scripted outcomes: unit-id
// rotation, retries and give-up, the time-out, late and stale results, refusals, and the status reports.
#include <gtest/gtest.h>

#include "AdsWorld.h"

namespace ads_test {
namespace {

// Tests start the world themselves, since the ids and the number of retries differ from one to the
// next. Timing is checked by running the clock to just before and just after a moment, then
// counting the loads the SDK has received.
class Lifecycle : public AdsWorld {
  protected:
    // Starts with one interstitial placement of the given ids and nothing else.
    void StartWithInterIds(std::vector<std::string> ids, int autoReLoadMax = 2) {
        // The ids all belong to one placement, which tries them in turn. With autoReLoadMax at 2 a
        // request makes up to three loads: the first and two retries.
        AdmobUnitID android;
        android.interIds = {Placement{std::move(ids)}};
        Start(SettingsWith(android, autoReLoadMax));
    }
    // Taken from the SDK's journal and not from the placement's own state, so it lists the loads
    // that really went out, oldest first, repeats included.
    std::vector<std::string> LoadedUnits() {
        std::vector<std::string> out;
        for (const auto& e : sdk().journal().Calls("InterstitialAd.Load")) out.push_back(e.args.at(0));
        return out;
    }
};

TEST_F(Lifecycle, FailedLoadsRotateThroughTheIdsAndACloseStartsAgainWithTheFirst) {
    StartWithInterIds({"inter-a", "inter-b", "inter-c"});
    sdk().outcomes().Queue("inter-a", LoadOutcome::Fail(3, "No fill."));
    sdk().outcomes().Queue("inter-b", LoadOutcome::Fail(3, "No fill."));
    manager->LoadInterstitial(AdsType::Interstitial, PlacementOrder::One);
    // The failures come almost at once, so the second id is tried after 5 s and the third after 5
    // + 10 = 15 s. Sixteen seconds reach the fill.
    RunFor(16);
    EXPECT_EQ(LoadedUnits(), (std::vector<std::string>{"inter-a", "inter-b", "inter-c"}));
    ASSERT_EQ(Inter()->Status(), AdsEvents::LoadAvailable);
    EXPECT_TRUE(
        log().Contains("AdsManager------: Admob_Interstitial OnAdsLoadFailed inter-a Error: No fill. "
                       "re-trying in 5 seconds 1/2"));
    EXPECT_TRUE(
        log().Contains("AdsManager------: Admob_Interstitial OnAdsLoadFailed inter-b Error: No fill. "
                       "re-trying in 10 seconds 2/2"));

    manager->ShowInterstitial(AdsType::Interstitial, PlacementOrder::One, "Pause");
    RunFor(3);
    // The filled ad came from inter-c, yet the reload after its close asks for inter-a: a close
    // resets the rotation instead of staying with the id that worked.
    EXPECT_EQ(LoadedUnits().back(), "inter-a") << Lines();
}

// The wait grows with the retry, 5 s and then 10 s, and it counts game time. After the third
// failure the placement reports LoadNotAvailable and stays idle.
TEST_F(Lifecycle, RetriesWaitFiveThenTenSecondsOfGameTimeThenGiveUp) {
    StartWithInterIds({"inter-a"});
    for (int i = 0; i < 3; ++i) sdk().outcomes().Queue("inter-a", LoadOutcome::Fail(3, "No fill."));
    manager->LoadInterstitial(AdsType::Interstitial, PlacementOrder::One);
    Step();
    EXPECT_EQ(LoadedUnits().size(), 1u);
    // Still short of the five seconds; the 0.2 s that follow carry the clock past them.
    RunFor(4.9);
    EXPECT_EQ(LoadedUnits().size(), 1u);
    RunFor(0.2);
    EXPECT_EQ(LoadedUnits().size(), 2u);  // the one id again
    // The time scale at 0 holds the retry.
    engine::Time::SetTimeScale(0);
    // Twice as long as the ten-second wait, so a retry timed on a clock that ignores the time
    // scale would have fired.
    RunFor(20);
    EXPECT_EQ(LoadedUnits().size(), 2u);
    engine::Time::SetTimeScale(1);
    RunFor(10.1);
    EXPECT_EQ(LoadedUnits().size(), 3u);
    Step();
    EXPECT_EQ(Inter()->Status(), AdsEvents::LoadNotAvailable);
    // Giving up clears the count, so a later request starts with its full number of retries.
    EXPECT_EQ(Inter()->reloadCount, 0);
    EXPECT_TRUE(
        log().Contains("AdsManager------: Admob_Interstitial OnAdsLoadFailed inter-a Error: No fill."));
    RunFor(30);
    EXPECT_EQ(LoadedUnits().size(), 3u);  // idle until someone asks again
}

TEST_F(Lifecycle, WithoutRetriesTheFirstFailureGivesUpAtOnce) {
    StartWithInterIds({"inter-a"}, 0);
    sdk().outcomes().Queue("inter-a", LoadOutcome::Fail(3, "No fill."));
    manager->LoadInterstitial(AdsType::Interstitial, PlacementOrder::One);
    // Two steps and no waiting: with zero retries allowed, LoadFail is still reported, followed
    // directly by LoadNotAvailable.
    Step(2);
    EXPECT_EQ(StatusEvents("Interstitial"),
              (std::vector<std::string>{"Interstitial_LoadRequest", "Interstitial_LoadFail",
                                        "Interstitial_LoadNotAvailable"}));
    EXPECT_TRUE(
        log().Contains("AdsManager------: Admob_Interstitial OnAdsLoadFailed inter-a Error: No fill."));
}

// The second request comes one second into the wait. At 4.8 s there is still one load and at 5.2 s
// there are two, so the retry keeps its original time; a wait begun anew would have ended at about
// 6 s.
TEST_F(Lifecycle, ALoadDuringAPendingRetryIsRefusedAndDoesNotShortenTheWait) {
    StartWithInterIds({"inter-a"});
    sdk().outcomes().Queue("inter-a", LoadOutcome::Fail(3, "No fill."));
    manager->LoadInterstitial(AdsType::Interstitial, PlacementOrder::One);
    RunFor(1);
    manager->LoadInterstitial(AdsType::Interstitial, PlacementOrder::One);
    EXPECT_TRUE(log().Contains("AdsManager------: Admob_Interstitial is scheduled loading --> return"));
    RunFor(3.8);
    EXPECT_EQ(LoadedUnits().size(), 1u);
    RunFor(0.4);
    EXPECT_EQ(LoadedUnits().size(), 2u);
}

TEST_F(Lifecycle, ATimeOutReportsTwoChangesAndALateFailureOfThatLoadIsNotCountedAgain) {
    StartWithInterIds({"inter-a", "inter-b"});
    LoadOutcome never = LoadOutcome::Never();
    // What the held load answers once it is released. Without this a released load gives a fill,
    // as the next test relies on.
    never.released = std::make_shared<LoadOutcome>(LoadOutcome::Fail(2, "Late network error."));
    sdk().outcomes().Queue("inter-a", never);
    // The retry is held as well, so no result of its own can touch the count or the index while
    // the list of loads is checked.
    sdk().outcomes().Queue("inter-b", LoadOutcome::Never());
    manager->LoadInterstitial(AdsType::Interstitial, PlacementOrder::One);
    RunFor(5.1);
    EXPECT_EQ(StatusEvents("Interstitial"),
              (std::vector<std::string>{"Interstitial_LoadRequest", "Interstitial_LoadTimeOut",
                                        "Interstitial_LoadFail"}));
    EXPECT_TRUE(
        log().Contains("AdsManager------: Admob_Interstitial OnAdsLoadFailed inter-a Error: TimeOut "
                       "re-trying in 5 seconds 1/2"));
    // Released at about 5.1 s, inside the five-second wait that the time-out has started.
    ASSERT_EQ(sdk().outcomes().ReleaseHeld("inter-a"), 1u);
    Step(2);
    EXPECT_TRUE(
        log().Contains("AdsManager------: Admob_Interstitial late failure of a timed-out load --> ignored"));
    // The time-out has already counted this load as failed and moved on to index 1, inter-b.
    // Counting the late answer too would give 2 and skip an id.
    EXPECT_EQ(Inter()->reloadCount, 1);
    EXPECT_EQ(Inter()->adsUnitIDIndex, 1);
    RunFor(5);
    // One retry, with the next id: the late failure neither moved the index nor scheduled another.
    EXPECT_EQ(LoadedUnits(), (std::vector<std::string>{"inter-a", "inter-b"}));
}

TEST_F(Lifecycle, ALateFillOfTheTimedOutLoadIsTakenAndThePendingRetryStops) {
    StartWithInterIds({"inter-a"});
    sdk().outcomes().Queue("inter-a", LoadOutcome::Never());
    manager->LoadInterstitial(AdsType::Interstitial, PlacementOrder::One);
    // Timed out at 5 s, so the retry is now half a second into its wait and due at about 10 s.
    RunFor(5.5);
    ASSERT_EQ(Inter()->Status(), AdsEvents::LoadFail);
    sdk().outcomes().ReleaseHeld("inter-a");
    Step(2);
    EXPECT_EQ(Inter()->Status(), AdsEvents::LoadAvailable);
    // Carries the clock past the moment the retry was due. It wakes, finds an ad available and
    // returns, so the load count stays at 1.
    RunFor(5);
    EXPECT_TRUE(log().Contains("AdsManager------: Admob_Interstitial is available --> return"));
    EXPECT_EQ(LoadedUnits().size(), 1u);
}

TEST_F(Lifecycle, AResultOfAnEarlierLoadIsIgnoredAndItsAdReleased) {
    StartWithInterIds({"inter-a"});
    sdk().outcomes().Queue("inter-a", LoadOutcome::Never());
    sdk().outcomes().Queue("inter-a", LoadOutcome::Never());
    manager->LoadInterstitial(AdsType::Interstitial, PlacementOrder::One);
    // The time-out comes at 5 s and the retry's load at 10 s, so at 10.5 s two loads are open and
    // neither has been answered.
    RunFor(10.5);  // time-out, then the retry is under way
    ASSERT_EQ(LoadedUnits().size(), 2u);
    ASSERT_EQ(Inter()->Status(), AdsEvents::LoadRequest);
    sdk().outcomes().ReleaseHeld("inter-a");  // both loads answer; only the second counts
    Step(2);
    EXPECT_EQ(Inter()->Status(), AdsEvents::LoadAvailable);
    // Two fills arrived and one ad is alive: the fill of the superseded load is destroyed on
    // arrival, or it would stay alive with no owner.
    EXPECT_EQ(sdk().ledger().Live("InterstitialAd"), 1) << Lines();
}

// A report is tied to a change of status and not to the write, so code may set a status again
// without repeating the log line or the event.
TEST_F(Lifecycle, TwoEqualStatusWritesReportOnce) {
    StartWithInterIds({"inter-a"});
    Inter()->SetStatus(AdsEvents::Cancel);
    Inter()->SetStatus(AdsEvents::Cancel);
    EXPECT_EQ(StatusEvents("Interstitial"), (std::vector<std::string>{"Interstitial_Cancel"}));
}

TEST_F(Lifecycle, ALoadWhileTheAdIsOnScreenIsRefused) {
    StartWithInterIds({"inter-a"});
    ShowScript user;
    // Keeps the ad on screen for five seconds, well past the second load request, which comes half
    // a second after the show.
    user.closeAfter = Delay::GameSeconds(5);
    sdk().outcomes().QueueShow("inter-a", user);
    manager->LoadInterstitial(AdsType::Interstitial, PlacementOrder::One);
    RunFor(1);
    manager->ShowInterstitial(AdsType::Interstitial, PlacementOrder::One, "Win");
    RunFor(0.5);
    ASSERT_EQ(Inter()->Status(), AdsEvents::ShowSuccess);
    // The SDK now says the ad cannot be shown, so the early return for an available ad does not
    // apply. The refusal has to come from the ShowSuccess status.
    sdk().SetKeepCanShowAfterShow(false);
    manager->LoadInterstitial(AdsType::Interstitial, PlacementOrder::One);
    EXPECT_TRUE(log().Contains("AdsManager------: Admob_Interstitial is showing --> return"));
    // A load starts by releasing the old ad, so accepting one here would destroy the ad the user
    // is looking at.
    EXPECT_EQ(sdk().journal().Count("InterstitialAd.Destroy"), 0u);
    EXPECT_EQ(LoadedUnits().size(), 1u);
}

TEST_F(Lifecycle, APlacementWithoutIdsRefusesToLoad) {
    StartWithInterIds({""});
    manager->LoadInterstitial(AdsType::Interstitial, PlacementOrder::One);
    EXPECT_TRUE(log().Contains("AdsManager------: Admob_Interstitial UnitId NULL or Empty --> return"));
    // The refusal comes before any status is written, so the placement stays at None and does not
    // pass through LoadRequest.
    EXPECT_EQ(Inter()->Status(), AdsEvents::None);
}

// The label is set by the show and kept afterwards. The first load therefore reports as default,
// while the reload that follows the close still carries L.
TEST_F(Lifecycle, ShowingOnceReportsEveryChangeWithTheLabelCurrentAtThatMoment) {
    StartWithInterIds({"inter-a"});
    manager->LoadInterstitial(AdsType::Interstitial, PlacementOrder::One);
    RunFor(1);
    manager->ShowInterstitial(AdsType::Interstitial, PlacementOrder::One, "L");
    RunFor(3);
    std::vector<std::string> lines;
    // Status lines are told apart from other placement messages by the fixed prefix at the very
    // start and a column separator somewhere after it.
    for (const auto& l : log().Lines(engine::LogLevel::Info))
        if (l.rfind("AdsManager------: Admob_", 0) == 0 && l.find(" | ") != std::string::npos)
            lines.push_back(l);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "AdsManager------: Admob_Interstitial | LoadRequest | inter-a | default",
                         "AdsManager------: Admob_Interstitial | LoadAvailable | inter-a | default",
                         "AdsManager------: Admob_Interstitial | ShowSuccess | inter-a | L",
                         "AdsManager------: Admob_Interstitial | Close | inter-a | L",
                         "AdsManager------: Admob_Interstitial | LoadRequest | inter-a | L",
                         "AdsManager------: Admob_Interstitial | LoadAvailable | inter-a | L",
                     }));
}

TEST_F(Lifecycle, StartUpKindsRetryAfterAnEighthAndAQuarterSecond) {
    AdmobUnitID android;
    android.interOpenIds = {Placement{{"open-a"}}};
    Start(SettingsWith(android));
    for (int i = 0; i < 2; ++i) sdk().outcomes().Queue("open-a", LoadOutcome::Fail(3, "No fill."));
    manager->LoadInterstitial(AdsType::InterOpen, PlacementOrder::One);
    // Both waits add up to 0.125 + 0.25 = 0.375 s, so the third load is made and filled within
    // this second.
    RunFor(1);
    EXPECT_TRUE(
        log().Contains("AdsManager------: Admob_InterOpen OnAdsLoadFailed open-a Error: No fill. re-trying "
                       "in 0.125 seconds 1/2"));
    EXPECT_TRUE(
        log().Contains("AdsManager------: Admob_InterOpen OnAdsLoadFailed open-a Error: No fill. re-trying "
                       "in 0.25 seconds 2/2"));
    EXPECT_EQ(InterOpen()->Status(), AdsEvents::LoadAvailable);
}

// Orders count from 1 and the index is the order less one, held within the list: 3 of 3 gives 2,
// 10 of 3 also gives 2, and 0 or -2 gives 0. An empty list gives 0 as well, which is no valid
// index, so callers must check for an empty list first.
TEST_F(Lifecycle, AnOrderSelectsItsPlacementWithinTheList) {
    struct Case {
        int order, count, index;
    };
    for (Case c :
         {Case{1, 3, 0}, Case{3, 3, 2}, Case{10, 3, 2}, Case{0, 3, 0}, Case{-2, 3, 0}, Case{2, 0, 0}})
        EXPECT_EQ(AdmobNetworkController::GetPlacementIndex(static_cast<PlacementOrder>(c.order), c.count),
                  c.index)
            << "order " << c.order << " of " << c.count;
}

}  // namespace
}  // namespace ads_test
