// The ads manager facade: refusals before and during the start, the start itself, the status events and
// log lines, the cooldown rules, the rewarded toast, paid impressions and the bounded load wait.
#include <gtest/gtest.h>

#include "AdsWorld.h"

namespace ads_test {
namespace {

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
    RunFor(3);
    EXPECT_FALSE(ran);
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
    EXPECT_EQ(manager->GetAdsStatus(AdsType::Interstitial, PlacementOrder::One), AdsEvents::None);
}

}  // namespace
}  // namespace ads_test
