// App-open, interstitial and rewarded placements against the stand-in's scripted outcomes and users: the
// close action and the reward behind the loading overlay (paid exactly once, even when another overlay call
// replaces the fill), the start-up interstitial's close, failed shows, paid impressions and throwing
// destroys.
#include <gtest/gtest.h>

#include "AdsWorld.h"
#include "platform/sdk/attribution/AttributionRuntime.h"

namespace ads_test {
namespace {

using Korvath::Base::UI::UILoadingController;

// Tests here follow one pattern: Loaded() brings a placement to LoadAvailable, an optional
// ShowScript is queued for its unit, the manager shows it, and RunFor carries the ad through its
// close and the loading overlay behind it. Scripts must be queued before the show that is to use
// them. The close action and the reward run late, from the overlay's second, so a test that checks
// too early sees nothing.
class FullScreen : public AdsWorld {
  protected:
    void SetUp() override {
        overlay = AddLoadingOverlay();
        Start();
        // Switches the cooldown off, since tests show several full-screen ads in a row and would
        // otherwise have the later ones refused.
        manager->adsConfigs.timePlayToShowAds = 0;
    }
    // Loads a kind and waits until it is available.
    void Loaded(AdsType type) {
        switch (type) {
            case AdsType::Interstitial:
            case AdsType::InterOpen:
                manager->LoadInterstitial(type, PlacementOrder::One);
                break;
            case AdsType::Rewarded:
                manager->LoadRewarded(PlacementOrder::One);
                break;
            // Meant for AppOpen alone. Any other kind would start an app-open load and then wait
            // on its own, unrelated status.
            default:
                manager->LoadAppOpen(PlacementOrder::One);
                break;
        }
        // A failed ASSERT leaves only this helper, not the test that called it. The test is marked
        // as failed but runs on without a loaded ad, so later failures may just be consequences of
        // this one.
        ASSERT_TRUE(StepUntil([&] {
            return manager->GetAdsStatus(type, PlacementOrder::One) == AdsEvents::LoadAvailable;
        })) << Lines();
    }
    // Counts the revenue records only. A paid impression also leaves an event record, so the total
    // number of records would be too high.
    int Revenues() {
        int n = 0;
        for (const auto& r : attribution->runtime().Records())
            if (r.kind == engine::sdk::attribution::AttributionRecord::Kind::Revenue) ++n;
        return n;
    }
    UILoadingController* overlay = nullptr;
};

TEST_F(FullScreen, AnInterstitialsCloseActionRunsOnceAfterTheOverlayHasFilled) {
    Loaded(AdsType::Interstitial);
    int closed = 0;
    manager->ShowInterstitial(AdsType::Interstitial, PlacementOrder::One, "BACK_TO_GARA", [&] { ++closed; });
    RunFor(2.1);                                           // the user closes after two seconds
    // The reload starts with the close and doesn't wait for the overlay, so the two run side by
    // side.
    EXPECT_EQ(Inter()->Status(), AdsEvents::LoadRequest);  // the next one loads at once
    EXPECT_TRUE(overlay->container->activeSelf());
    // The ad closes at 2 s and the overlay takes one more second to fill. At 2.1 + 0.8 = 2.9 s the
    // action must still be waiting; at 3.2 s it must have run.
    RunFor(0.8);
    EXPECT_EQ(closed, 0);
    RunFor(0.3);
    EXPECT_EQ(closed, 1);
    // A second close of the same ad finds no action left.
    Inter()->OnInterClosed();
    // Long enough for another overlay fill, so a second run of the action would show up in the
    // count.
    RunFor(2);
    EXPECT_EQ(closed, 1);
}

TEST_F(FullScreen, TheRewardAndTheCloseActionSurviveAnotherOverlayCallReplacingTheFill) {
    Loaded(AdsType::Interstitial);
    Loaded(AdsType::Rewarded);
    int closed = 0, rewarded = 0;
    manager->ShowInterstitial(AdsType::Interstitial, PlacementOrder::One, "Win", [&] { ++closed; });
    // 2.3 s lies after the close at 2 s and before the fill ends at 3 s, so the call below
    // replaces a fill that still has the close action pending.
    RunFor(2.3);
    UILoadingController::Show(1);  // an app-open closing, say, within that second
    RunFor(1.5);
    EXPECT_EQ(closed, 1);

    manager->ShowRewarded(PlacementOrder::One, "fix_car", [&] { ++rewarded; });
    RunFor(2.3);
    // The fill is replaced twice, at 2.3 s and at 2.7 s after the show. The last one would run for
    // three seconds, until about 5.7 s, yet the reward is already paid at 4.2 s. Payment therefore
    // can't depend on the newest fill reaching its end.
    UILoadingController::Show(1);
    RunFor(0.4);
    UILoadingController::Show(3);
    RunFor(1.5);
    EXPECT_EQ(rewarded, 1);
    // Outlasts every fill started above. A reward attached both to the replaced fill and to its
    // replacement would be paid a second time here.
    RunFor(5);
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(closed, 1);
}

TEST_F(FullScreen, ARewardEarnedBeforeTheClosePaysOneSecondAfterTheReward) {
    Loaded(AdsType::Rewarded);
    ShowScript user;
    user.closeAfter = Delay::GameSeconds(2);
    sdk().outcomes().QueueShow(kRewardUnit, user);
    int rewarded = 0;
    const double shownAt = engine::Time::time();
    double paidAt = 0;
    // The lambda writes to locals by reference, which works because the payment happens inside the
    // RunFor below, while they are still in scope.
    manager->ShowRewarded(PlacementOrder::One, "fix_car", [&] {
        ++rewarded;
        paidAt = engine::Time::time();
    });
    RunFor(4);
    EXPECT_EQ(rewarded, 1);
    // Two game seconds until the close plus one for the overlay make three. The tolerance of 0.1 s
    // absorbs the length of a frame.
    EXPECT_NEAR(paidAt - shownAt, 3.0, 0.1);
    // The full list in order: one show and one close, then the replacement is requested and filled
    // within the four seconds. An extra or repeated status event would break the comparison.
    EXPECT_EQ(
        StatusEvents("Rewarded"),
        (std::vector<std::string>{"Rewarded_LoadRequest", "Rewarded_LoadAvailable", "Rewarded_ShowSuccess",
                                  "Rewarded_Close", "Rewarded_LoadRequest", "Rewarded_LoadAvailable"}));
    EXPECT_TRUE(log().Contains("AdsManager------: Admob_Rewarded " + kRewardUnit + " claimed"));
}

TEST_F(FullScreen, ARewardedAdClosedWithoutTheRewardNeverPays) {
    Loaded(AdsType::Rewarded);
    ShowScript user;
    user.reward = ShowScript::Reward::Never;
    sdk().outcomes().QueueShow(kRewardUnit, user);
    int rewarded = 0;
    manager->ShowRewarded(PlacementOrder::One, "fix_car", [&] { ++rewarded; });
    // Five seconds cover the ad and the overlay's second, so a reward that was merely late would
    // be caught.
    RunFor(5);
    EXPECT_EQ(rewarded, 0);
    // Closing without the reward still replaces the ad, so the player can try again.
    EXPECT_EQ(Rewarded()->Status(), AdsEvents::LoadAvailable);
}

TEST_F(FullScreen, TheStartUpInterstitialOnlyReportsItsClose) {
    Loaded(AdsType::InterOpen);
    int closed = 0;
    // Loaded as One but shown as Two: the show still reaches the one start-up placement, as its
    // Close status below proves.
    manager->ShowInterstitial(AdsType::InterOpen, PlacementOrder::Two, "Inter Open", [&] { ++closed; });
    RunFor(5);
    EXPECT_EQ(InterOpen()->Status(), AdsEvents::Close);
    // The action passed to this kind is never run. Code that has to go on after the start-up ad
    // must watch for the Close status instead.
    EXPECT_EQ(closed, 0);
    EXPECT_FALSE(overlay->container->activeSelf());
    // Unlike a plain interstitial, this kind doesn't load a replacement when it closes, so the
    // load from Loaded() remains the only one.
    EXPECT_EQ(sdk().journal().Count("InterstitialAd.Load"), 1u);
    // An interstitial at start-up does not restart the cooldown.
    manager->adsConfigs.timePlayToShowAds = 20;
    EXPECT_TRUE(manager->IsTimeToShowAd());
}

TEST_F(FullScreen, AFailedShowReloadsEvenWhenTheSdkStillCallsTheAdShowable) {
    struct Case {
        AdsType type;
        std::string unit;
        const char* prefix;
    };
    for (const Case& c : {Case{AdsType::Interstitial, kInterUnit, "Interstitial"},
                          Case{AdsType::Rewarded, kRewardUnit, "Rewarded"},
                          Case{AdsType::AppOpen, kAppOpenUnit, "AppOpen"}}) {
        SCOPED_TRACE(c.prefix);
        // Makes the SDK go on calling the ad showable after the failed show. A reload that first
        // asked whether an ad can still be shown would be skipped, and the broken ad would be
        // offered again.
        sdk().SetKeepCanShowAfterShow(true);
        Loaded(c.type);
        ShowScript broken;
        broken.failToShow = true;
        sdk().outcomes().QueueShow(c.unit, broken);
        if (c.type == AdsType::Interstitial) manager->ShowInterstitial(c.type, PlacementOrder::One, "Win");
        if (c.type == AdsType::Rewarded) manager->ShowRewarded(PlacementOrder::One, "fix_car");
        if (c.type == AdsType::AppOpen) manager->ShowAppOpen(PlacementOrder::One, "Pause");
        // Lets the failure arrive first. The status may still be LoadAvailable from before the
        // show, and the wait below would then end at once without seeing the reload.
        Step(3);
        ASSERT_TRUE(StepUntil(
            [&] { return manager->GetAdsStatus(c.type, PlacementOrder::One) == AdsEvents::LoadAvailable; },
            300));
        auto events = StatusEvents(c.prefix);
        // The indexes below subtract from an unsigned size, so with fewer than three events they
        // would wrap around to a huge number.
        ASSERT_GE(events.size(), 3u);
        EXPECT_EQ(events[events.size() - 3], std::string(c.prefix) + "_ShowFail");
        EXPECT_EQ(events[events.size() - 2], std::string(c.prefix) + "_LoadRequest");
        EXPECT_TRUE(
            log().ContainsFragment("OnAdsShowFailed " + c.unit + " Error: The ad could not be shown."));
        // A failed show must also end the "presenting" state, although no close will follow it.
        EXPECT_FALSE(manager->IsFullScreenPresenting());
    }
}

// With an SDK that no longer calls a failed ad showable, the failure reloads nothing by itself: the status
// stays ShowFail with no load request, and the next request loads (the show requests through their "is not
// ready" path; the manager refuses an app-open show that finds nothing available, so an explicit load).
TEST_F(FullScreen, AFailedShowLoadsNothingUntilTheNextRequest) {
    struct Case {
        AdsType type;
        std::string unit;
        const char* prefix;
        const char* loadCall;
    };
    for (const Case& c : {Case{AdsType::Interstitial, kInterUnit, "Interstitial", "InterstitialAd.Load"},
                          Case{AdsType::Rewarded, kRewardUnit, "Rewarded", "RewardedAd.Load"},
                          Case{AdsType::AppOpen, kAppOpenUnit, "AppOpen", "AppOpenAd.Load"}}) {
        SCOPED_TRACE(c.prefix);
        Loaded(c.type);
        // The journal keeps growing, so the test compares with the count before the failure:
        // unchanged after it, and exactly one more after the next request.
        const std::size_t loads = sdk().journal().Count(c.loadCall);
        ShowScript broken;
        broken.failToShow = true;
        sdk().outcomes().QueueShow(c.unit, broken);
        // Used twice with different results: the first call takes the broken script and fails, the
        // second finds no ad ready and turns into a load.
        auto show = [&] {
            if (c.type == AdsType::Interstitial)
                manager->ShowInterstitial(c.type, PlacementOrder::One, "Win");
            if (c.type == AdsType::Rewarded) manager->ShowRewarded(PlacementOrder::One, "fix_car");
            if (c.type == AdsType::AppOpen) manager->ShowAppOpen(PlacementOrder::One, "Pause");
        };
        show();
        // Time for a reload to show itself; the checks below then establish that none was made.
        RunFor(3);
        EXPECT_EQ(manager->GetAdsStatus(c.type, PlacementOrder::One), AdsEvents::ShowFail);
        EXPECT_EQ(StatusEvents(c.prefix).back(), std::string(c.prefix) + "_ShowFail");
        EXPECT_EQ(sdk().journal().Count(c.loadCall), loads);
        EXPECT_FALSE(manager->IsFullScreenPresenting());

        // The other two kinds go through the show itself, which logs "is not ready" and requests
        // the ad.
        if (c.type == AdsType::AppOpen) {
            manager->LoadAppOpen(PlacementOrder::One);
        } else {
            show();
            EXPECT_TRUE(
                log().ContainsFragment(std::string("Admob_") + c.prefix + " is not ready --> Load Ads"));
        }
        ASSERT_TRUE(StepUntil(
            [&] { return manager->GetAdsStatus(c.type, PlacementOrder::One) == AdsEvents::LoadAvailable; },
            300));
        EXPECT_EQ(sdk().journal().Count(c.loadCall), loads + 1);
        auto events = StatusEvents(c.prefix);
        ASSERT_GE(events.size(), 3u);
        EXPECT_EQ(events[events.size() - 3], std::string(c.prefix) + "_ShowFail");
        EXPECT_EQ(events[events.size() - 2], std::string(c.prefix) + "_LoadRequest");
    }
}

TEST_F(FullScreen, AClosedAdIsReplacedEvenWhenTheSdkStillCallsItShowable) {
    sdk().SetKeepCanShowAfterShow(true);
    Loaded(AdsType::Interstitial);
    manager->ShowInterstitial(AdsType::Interstitial, PlacementOrder::One, "Win");
    RunFor(3);
    EXPECT_EQ(Inter()->Status(), AdsEvents::LoadAvailable);
    // One load by Loaded() and one after the close. InterOpen uses the same SDK call, so the
    // journal counts both kinds together: its first load makes three, its close adds none, and
    // asking again makes four.
    EXPECT_EQ(sdk().journal().Count("InterstitialAd.Load"), 2u);
    Loaded(AdsType::InterOpen);
    manager->ShowInterstitial(AdsType::InterOpen, PlacementOrder::One, "Inter Open");
    RunFor(3);
    ASSERT_EQ(InterOpen()->Status(), AdsEvents::Close);
    Loaded(AdsType::InterOpen);  // asked again, it loads a fresh one
    EXPECT_EQ(sdk().journal().Count("InterstitialAd.Load"), 4u);
}

TEST_F(FullScreen, LoadingAgainWhileAnAdCanBeShownDoesNothing) {
    Loaded(AdsType::Interstitial);
    manager->LoadInterstitial(AdsType::Interstitial, PlacementOrder::One);
    // Goes straight to the placement, past the manager, so the guard against replacing a showable
    // ad has to sit in the placement too.
    Inter()->LoadAds();
    RunFor(1);
    EXPECT_EQ(sdk().journal().Count("InterstitialAd.Load"), 1u);
    EXPECT_EQ(Inter()->Status(), AdsEvents::LoadAvailable);
}

TEST_F(FullScreen, APaidImpressionReachesAttributionOnceWithTheMediationNetwork) {
    Loaded(AdsType::Rewarded);
    ShowScript user;
    // The SDK reports paid values in millionths of a currency unit: 2500 / 1,000,000 = 0.0025,
    // which the event carries as text and the revenue record as a number.
    user.paidMicros = 2500;
    user.currency = "EUR";
    sdk().outcomes().QueueShow(kRewardUnit, user);
    manager->ShowRewarded(PlacementOrder::One, "fix_car");
    RunFor(4);
    auto records = attribution->runtime().Records();
    int impressions = 0;
    for (const auto& r : records) {
        // One paid impression produces two records, an event and a revenue entry, and they carry
        // the ad unit and format under different keys: ad_unit_name and ad_format in the event,
        // ad_unit and ad_type in the revenue entry.
        if (r.kind == engine::sdk::attribution::AttributionRecord::Kind::Event) {
            ASSERT_EQ(r.name, "Ads_Impression");
            ++impressions;
            EXPECT_EQ(r.values, (engine::sdk::attribution::StringMap{{"mediation", "GoogleAdMob"},
                                                                     {"monetizationNetwork", "googleadmob"},
                                                                     {"ad_format", "Rewarded"},
                                                                     {"ad_unit_name", kRewardUnit},
                                                                     {"country", ""},
                                                                     {"revenue", "0.0025"},
                                                                     {"currency", "EUR"}}));
        } else {
            EXPECT_EQ(r.name, "googleadmob");
            EXPECT_EQ(r.revenue.mediationNetwork, engine::sdk::attribution::MediationNetwork::GoogleAdMob);
            EXPECT_DOUBLE_EQ(r.revenue.eventRevenue, 0.0025);
            EXPECT_EQ(r.revenue.currencyIso4217Code, "EUR");
            EXPECT_EQ(r.values, (engine::sdk::attribution::StringMap{
                                    {"ad_unit", kRewardUnit}, {"ad_type", "Rewarded"}, {"country", ""}}));
        }
    }
    EXPECT_EQ(impressions, 1);
    // One of each kind. A second revenue record would count the same income twice.
    EXPECT_EQ(Revenues(), 1);
}

TEST_F(FullScreen, ADestroyThatThrowsIsLoggedAndTheNewLoadGoesOn) {
    Loaded(AdsType::Interstitial);
    // The exception is thrown while the shown ad is being released, which comes before the next
    // load. If it got out of that step, the placement would be left without an ad.
    sdk().ThrowOnDestroy(kInterUnit);
    manager->ShowInterstitial(AdsType::Interstitial, PlacementOrder::One, "Win");
    RunFor(2.2);  // closed: the shown ad is released before the next load
    EXPECT_TRUE(log().ContainsFragment("Simulated failure destroying InterstitialAd"));
    EXPECT_TRUE(StepUntil([&] { return Inter()->Status() == AdsEvents::LoadAvailable; }, 120));
    // The first load plus the replacement: the failed release neither prevents the new request nor
    // causes a further one.
    EXPECT_EQ(sdk().journal().Count("InterstitialAd.Load"), 2u);
}

TEST_F(FullScreen, AShowWithNothingLoadedStartsALoadAndRunsNoAction) {
    int rewarded = 0;
    manager->ShowRewarded(PlacementOrder::One, "fix_car", [&] { ++rewarded; });
    EXPECT_TRUE(log().Contains("AdsManager------: Admob_Rewarded is not ready --> Load Ads"));
    EXPECT_EQ(Rewarded()->Status(), AdsEvents::LoadRequest);
    // Time for the load to be answered. The action belonged to the refused show and is not kept
    // for the ad that arrives later, so the player has to ask again.
    RunFor(3);
    EXPECT_EQ(rewarded, 0);
}

}  // namespace
}  // namespace ads_test
