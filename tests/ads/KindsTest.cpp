// Every placement kind against the same scripted outcomes: a failed load retried into a fill, a load that
// never answers timed out into the give-up, a paid impression reported once, and an SDK destroy that throws.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "AdsWorld.h"
#include "platform/sdk/attribution/AttributionRuntime.h"

namespace ads_test {
namespace {

// How a test reaches one kind through the manager.
struct Kind {
    AdsType type;
    // Kinds can share a unit: Interstitial and InterOpen both use kInterUnit, and Banner, Mrec and
    // MrecOpen all use kBannerUnit. Outcomes are queued by unit, not by kind.
    std::string unit;
    std::string sdkClass;  // the journal and ledger name of its SDK object
    // These take the manager as an argument because the table belongs to the parameter list, while
    // each test has a manager of its own.
    std::function<void(AdsManager&)> load;
    std::function<void(AdsManager&)> show;
    std::function<void(AdsManager&)> hide;  // none for full-screen ads, which close themselves
};

// A case shows as its kind, in failure messages and test listings.
void PrintTo(const Kind& kind, std::ostream* os) {
    *os << AdsTypeName(kind.type);
}

std::vector<Kind> Kinds() {
    // The lambdas capture this by value, since they are called long after Kinds has returned and
    // its locals are gone.
    const auto one = PlacementOrder::One;
    return {
        {AdsType::Interstitial, kInterUnit, "InterstitialAd",
         [=](AdsManager& m) { m.LoadInterstitial(AdsType::Interstitial, one); },
         [=](AdsManager& m) { m.ShowInterstitial(AdsType::Interstitial, one, "Win"); }, nullptr},
        {AdsType::InterOpen, kInterUnit, "InterstitialAd",
         [=](AdsManager& m) { m.LoadInterstitial(AdsType::InterOpen, one); },
         [=](AdsManager& m) { m.ShowInterstitial(AdsType::InterOpen, one, "Inter Open"); }, nullptr},
        {AdsType::Rewarded, kRewardUnit, "RewardedAd", [=](AdsManager& m) { m.LoadRewarded(one); },
         [=](AdsManager& m) { m.ShowRewarded(one, "fix_car"); }, nullptr},
        {AdsType::AppOpen, kAppOpenUnit, "AppOpenAd", [=](AdsManager& m) { m.LoadAppOpen(one); },
         [=](AdsManager& m) { m.ShowAppOpen(one, "Pause"); }, nullptr},
        {AdsType::Banner, kBannerUnit, "BannerView", [=](AdsManager& m) { m.LoadBanner(one); },
         [=](AdsManager& m) { m.ShowBanner(one, "Default"); }, [=](AdsManager& m) { m.HideBanner(one); }},
        {AdsType::Mrec, kBannerUnit, "BannerView", [=](AdsManager& m) { m.LoadMrec(AdsType::Mrec, one); },
         [=](AdsManager& m) {
             m.ShowMrec(AdsType::Mrec, one, AdsPos::Bottom, {0, 0}, "Win");
         },
         [=](AdsManager& m) { m.HideMrec(AdsType::Mrec, one); }},
        {AdsType::MrecOpen, kBannerUnit, "BannerView",
         [=](AdsManager& m) { m.LoadMrec(AdsType::MrecOpen, one); },
         [=](AdsManager& m) {
             m.ShowMrec(AdsType::MrecOpen, one, AdsPos::Center, {0, 0}, "Mrec Open");
         },
         [=](AdsManager& m) { m.HideMrec(AdsType::MrecOpen, one); }},
        {AdsType::NativeOverlay, kNativeUnit, "NativeOverlayAd",
         [=](AdsManager& m) { m.LoadNativeOverlay(one); },
         [=](AdsManager& m) {
             m.ShowNativeOverlay(one, engine::sdk::ads::NativeTemplateStyle{}, AdsPos::Center, {300, 250},
                                 {0, 0}, "Demo");
         },
         [=](AdsManager& m) { m.HideNativeOverlay(one); }},
    };
}

// Four tests over the eight kinds of the table make 32 runs, each with its own world and manager.
class EveryKind : public AdsWorld, public ::testing::WithParamInterface<Kind> {
  protected:
    void SetUp() override {
        Start();
        manager->adsConfigs.timePlayToShowAds = 0;
    }
    const Kind& kind() { return GetParam(); }
    AdsEvents Status() { return manager->GetAdsStatus(kind().type, PlacementOrder::One); }
    std::string Name() { return AdsTypeName(kind().type); }
    // The start-up kinds get shorter waits below: 1 s instead of 6 for a retry, 11 s instead of 26
    // for the give-up.
    bool StartUpKind() { return kind().type == AdsType::InterOpen || kind().type == AdsType::MrecOpen; }
};

TEST_P(EveryKind, AFailedLoadIsRetriedIntoAFill) {
    // Only one outcome is queued, so the first load fails and the retry takes the default one,
    // which has to fill.
    sdk().outcomes().Queue(kind().unit, LoadOutcome::Fail(3, "No fill."));
    kind().load(*manager);
    RunFor(StartUpKind() ? 1 : 6);
    EXPECT_EQ(Status(), AdsEvents::LoadAvailable) << Lines();
    // The whole list is compared, so a second retry or a repeated report would fail here even with
    // the right final status.
    EXPECT_EQ(StatusEvents(Name()),
              (std::vector<std::string>{Name() + "_LoadRequest", Name() + "_LoadFail",
                                        Name() + "_LoadRequest", Name() + "_LoadAvailable"}));
}

TEST_P(EveryKind, ALoadThatNeverAnswersTimesOutIntoTheGiveUp) {
    // One outcome for each expected attempt, the first load and two retries. A fourth attempt
    // would find the queue empty and take the default outcome.
    for (int i = 0; i < 3; ++i) sdk().outcomes().Queue(kind().unit, LoadOutcome::Never());
    kind().load(*manager);
    RunFor(5.1);
    auto events = StatusEvents(Name());
    // Stops the test before the indexing below. It asks for at least three events because a retry
    // may already have added more by 5.1 s.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[1], Name() + "_LoadTimeOut");
    EXPECT_EQ(events[2], Name() + "_LoadFail");
    RunFor(StartUpKind() ? 11 : 26);
    EXPECT_EQ(Status(), AdsEvents::LoadNotAvailable) << Lines();
    // A timeout does not take the request back from the SDK, so all three loads are still held.
    // The count also shows that exactly three were made.
    EXPECT_EQ(sdk().outcomes().Held(kind().unit), 3u);
}

TEST_P(EveryKind, APaidImpressionIsReportedOnceWithTheKindAndTheMediationNetwork) {
    kind().load(*manager);
    ASSERT_TRUE(StepUntil([&] { return Status() == AdsEvents::LoadAvailable; }));
    kind().show(*manager);
    // Runs on well past the moment of showing, so that a second report of the same impression
    // would be counted too.
    RunFor(4);
    int events = 0, revenues = 0;
    for (const auto& r : attribution->runtime().Records()) {
        if (r.kind == engine::sdk::attribution::AttributionRecord::Kind::Event) {
            ++events;
            // The values are read by position: 0 is the network, 2 the kind and 5 the amount. They
            // are compared as text, so changing their order or the number format breaks this test.
            EXPECT_EQ(r.values.at(0).second, "GoogleAdMob");
            EXPECT_EQ(r.values.at(2).second, Name());
            EXPECT_EQ(r.values.at(5).second, "0.0015");
        } else {
            ++revenues;
            EXPECT_EQ(r.revenue.mediationNetwork, engine::sdk::attribution::MediationNetwork::GoogleAdMob);
        }
    }
    // One impression gives two records, one event and one revenue. Separate counts catch two of
    // one kind and none of the other.
    EXPECT_EQ(events, 1);
    EXPECT_EQ(revenues, 1);
}

TEST_P(EveryKind, ADestroyThatThrowsIsLoggedAndNothingIsDestroyedTwice) {
    kind().load(*manager);
    ASSERT_TRUE(StepUntil([&] { return Status() == AdsEvents::LoadAvailable; }));
    kind().show(*manager);
    Step(3);
    // Set only after the ad is on screen, so the failure meets the destroy that ends this show.
    sdk().ThrowOnDestroy(kind().unit);
    // An empty std::function tests false, and calling it would throw std::bad_function_call.
    if (kind().hide)
        kind().hide(*manager);
    else
        RunFor(2.5);  // the user closes; the reload destroys the shown ad
    EXPECT_TRUE(log().ContainsFragment("Simulated failure destroying " + kind().sdkClass)) << Lines();
    // Leaves time for a later destroy of the same object, which the ledger would count as a
    // double.
    RunFor(2);
    EXPECT_EQ(sdk().ledger().DoubleDestroys(), 0);
    // The throw must not leave the manager reporting an ad that is still showing.
    EXPECT_NE(Status(), AdsEvents::ShowSuccess);
}

INSTANTIATE_TEST_SUITE_P(Ads, EveryKind, ::testing::ValuesIn(Kinds()),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                             // GoogleTest needs these names to be unique and made of letters,
                             // digits and underscores, so a new kind needs such a name too.
                             return AdsTypeName(info.param.type);
                         });

}  // namespace
}  // namespace ads_test
