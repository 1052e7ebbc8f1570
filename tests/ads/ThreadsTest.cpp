// Where each SDK callback is handled: the load results of full-screen and overlay ads, the reward and the
// start-up interstitial's close are taken in the dispatcher pass that delivers them; view load results and
// every other ad event go through the dispatcher once more (the rewarded paid value twice). When the SDK
// raises them on its own thread (a start that failed, or forced), nothing touches a placement off the main
// thread. Run under the thread sanitizer.
#include <gtest/gtest.h>

#include <atomic>

#include "AdsWorld.h"
#include "platform/sdk/attribution/AttributionRuntime.h"
#include "platform/sdk/harness/ThreadName.h"

namespace ads_test {
namespace {

using engine::sdk::Delivery;
using engine::sdk::ads::AdsCallback;

class Threads : public AdsWorld {
  protected:
    void SetUp() override {
        Start();
        manager->adsConfigs.timePlayToShowAds = 0;
    }
    // Steps one frame at a time until the journal has the callback, and answers what probe said in that
    // frame and in the next one.
    template <class Probe>
    std::pair<bool, bool> AtCallback(const std::string& call, Probe probe) {
        // Counting from the present number keeps an older callback of the same name from ending
        // the wait. The callback must therefore still lie ahead when this helper is called.
        const std::size_t before = sdk().journal().Count(call);
        EXPECT_TRUE(StepUntil([&] { return sdk().journal().Count(call) > before; }, 600)) << call;
        // The two answers tell where the callback was handled: true and true means in the pass
        // that delivered it, false and true means exactly one pass later.
        bool inThatPass = probe();
        Step();
        return {inThatPass, probe()};
    }
    // Counts the attribution records of paid impressions, which makes the arrival of a paid value
    // visible to the tests below.
    int Impressions() {
        int n = 0;
        for (const auto& r : attribution->runtime().Records())
            if (r.name == "Ads_Impression") ++n;
        return n;
    }
};

TEST_F(Threads, FullScreenAndOverlayLoadResultsAreTakenWhereTheyArrive) {
    manager->LoadInterstitial(AdsType::Interstitial, PlacementOrder::One);
    auto inter =
        AtCallback("InterstitialAd.OnLoaded", [&] { return Inter()->Status() == AdsEvents::LoadAvailable; });
    // The first true is the point of the check: the status has already changed in the frame that
    // journals the callback.
    EXPECT_EQ(inter, (std::pair<bool, bool>{true, true}));
    manager->LoadNativeOverlay(PlacementOrder::One);
    auto overlay = AtCallback("NativeOverlayAd.OnLoaded",
                              [&] { return Overlay()->Status() == AdsEvents::LoadAvailable; });
    EXPECT_EQ(overlay, (std::pair<bool, bool>{true, true}));
}

TEST_F(Threads, ViewLoadResultsAndAdEventsWaitOneMoreDispatcherPass) {
    manager->LoadBanner(PlacementOrder::One);
    auto banner =
        AtCallback("BannerView.OnLoaded", [&] { return Banner()->Status() == AdsEvents::LoadAvailable; });
    // The first false shows that the result was journalled while the placement had not yet taken
    // it; the next step brings it in.
    EXPECT_EQ(banner, (std::pair<bool, bool>{false, true}));

    manager->LoadInterstitial(AdsType::Interstitial, PlacementOrder::One);
    // The load has to be finished before the show, otherwise there would be no opened callback to
    // wait for.
    ASSERT_TRUE(StepUntil([&] { return Inter()->Status() == AdsEvents::LoadAvailable; }));
    manager->ShowInterstitial(AdsType::Interstitial, PlacementOrder::One, "Win");
    auto opened = AtCallback("InterstitialAd.OnAdFullScreenContentOpened",
                             [&] { return Inter()->Status() == AdsEvents::ShowSuccess; });
    EXPECT_EQ(opened, (std::pair<bool, bool>{false, true}));
    // The probe asks only that the status is no longer ShowSuccess, so it holds whichever status
    // follows the close.
    auto closed = AtCallback("InterstitialAd.OnAdFullScreenContentClosed",
                             [&] { return Inter()->Status() != AdsEvents::ShowSuccess; });
    EXPECT_EQ(closed, (std::pair<bool, bool>{false, true}));
}

TEST_F(Threads, TheRewardIsTakenWhereItArrivesAndTheRewardedPaidValueTwoPassesLater) {
    manager->LoadRewarded(PlacementOrder::One);
    ASSERT_TRUE(StepUntil([&] { return Rewarded()->Status() == AdsEvents::LoadAvailable; }));
    manager->ShowRewarded(PlacementOrder::One, "fix_car");
    // AtCallback looks at two frames, but the paid value needs three, so the steps are written
    // out: no record in the delivering frame, none after one step, one after the second.
    const std::size_t before = sdk().journal().Count("RewardedAd.OnAdPaid");
    ASSERT_TRUE(StepUntil([&] { return sdk().journal().Count("RewardedAd.OnAdPaid") > before; }));
    EXPECT_EQ(Impressions(), 0);
    Step();
    EXPECT_EQ(Impressions(), 0);
    Step();
    EXPECT_EQ(Impressions(), 1);
    // The reward is recognised by its log line. AtCallback waits for a new journal entry, so the
    // reward must arrive after the two steps above; an earlier one would be missed and the wait
    // would run to its limit.
    auto reward = AtCallback("RewardedAd.OnUserEarnedReward", [&] {
        return log().Contains("AdsManager------: Admob_Rewarded " + kRewardUnit + " claimed");
    });
    EXPECT_EQ(reward, (std::pair<bool, bool>{true, true}));
}

TEST_F(Threads, TheStartUpInterstitialsCloseIsTakenWhereItArrives) {
    manager->LoadInterstitial(AdsType::InterOpen, PlacementOrder::One);
    ASSERT_TRUE(StepUntil([&] { return InterOpen()->Status() == AdsEvents::LoadAvailable; }));
    manager->ShowInterstitial(AdsType::InterOpen, PlacementOrder::One, "Inter Open");
    // The status must be Close in the delivering frame and still be Close one frame later. The
    // ordinary interstitial above needs one more pass for the same callback.
    auto closed = AtCallback("InterstitialAd.OnAdFullScreenContentClosed",
                             [&] { return InterOpen()->Status() == AdsEvents::Close; });
    EXPECT_EQ(closed, (std::pair<bool, bool>{true, true}));
}

TEST_F(Threads, CallbacksOnTheSdkThreadReachThePlacementsOnlyOnTheMainThread) {
    // Worker delivery is chosen before the first load, so that the load results come from the SDK
    // thread too.
    sdk().SetDeliveryAll(Delivery::Worker);
    // The counters are atomic because the actions would run on the SDK thread if the hand-over to
    // the main thread broke; plain integers would then be a data race in the test itself.
    std::atomic<int> rewardedOnMain{0}, rewardedElsewhere{0}, closedOnMain{0};
    manager->LoadRewarded(PlacementOrder::One);
    manager->LoadInterstitial(AdsType::Interstitial, PlacementOrder::One);
    manager->LoadNativeOverlay(PlacementOrder::One);
    manager->LoadMrec(AdsType::Mrec, PlacementOrder::One);
    // Four different formats load at once, and the shows below need three of them ready.
    ASSERT_TRUE(StepUntil([&] {
        return Rewarded()->IsAvailable() && Inter()->IsAvailable() && Overlay()->IsAvailable() &&
               Mrec()->IsAvailable();
    })) << Lines();
    // This confirms the premise of the test. If the callbacks came on the main thread anyway, the
    // counts below would prove nothing about the hand-over.
    EXPECT_EQ(sdk().journal().Last("RewardedAd.OnLoaded")->thread, "ads-sdk");
    manager->ShowRewarded(PlacementOrder::One, "fix_car", [&] {
        (engine::sdk::ThreadName::Current() == "main" ? rewardedOnMain : rewardedElsewhere)++;
    });
    // The rewarded ad gets time to play to its end before the interstitial is shown.
    RunFor(4);
    manager->ShowInterstitial(AdsType::Interstitial, PlacementOrder::One, "Win", [&] {
        // A close action on another thread is not counted, so it would leave the counter at 0 and
        // fail the check below.
        if (engine::sdk::ThreadName::Current() == "main") closedOnMain++;
    });
    manager->ShowMrec(AdsType::Mrec, PlacementOrder::One, AdsPos::Center, {0, 0}, "Win");
    RunFor(4);
    EXPECT_EQ(rewardedOnMain.load(), 1);
    EXPECT_EQ(rewardedElsewhere.load(), 0);
    EXPECT_EQ(closedOnMain.load(), 1);
    EXPECT_EQ(sdk().journal().Last("RewardedAd.OnUserEarnedReward")->thread, "ads-sdk");
    // One impression each for the rewarded ad, the interstitial and the MREC. The overlay was
    // loaded but not shown, so it adds none.
    EXPECT_EQ(Impressions(), 3);
}

}  // namespace
}  // namespace ads_test
