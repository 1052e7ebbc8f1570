// The in-city ad break: the 5-4-3-2-1-0 countdown on game time, the ad it picks, the gift popup after the
// ad with its native banner, and one gift per popup whatever the taps.
#include <gtest/gtest.h>

#include "ads/AdmobInterstitialController.h"
#include "ads/AdmobRewardedController.h"
#include "platform/sdk/harness/ShowScript.h"
#include "platform/ui/RichTextLabel.h"
#include "tests/hunt/CityHuntFixture.h"

namespace {

using hunt_test::CityHuntFixture;
using namespace Korvath::Base::Ads;

// Plays the city's ad break on stepped game time and checks what comes out of it. A test opens the
// city, chooses with SetNativeVideo which kind of ad the break should use, loads that ad, then
// activates the break object and steps past the countdown. The ad's close leads to the gift popup,
// whose payment is measured as a difference in the coin balance, read before the gift can be paid.
// OpenCity has to come first, because it creates the manager and network the other steps use.
class AdBreakTest : public CityHuntFixture {
  protected:
    bool BreakUp() { return Break().gameObject().activeSelf(); }
    bool ThanksUp() { return Thanks().gameObject().activeSelf(); }
    // Activating the object is all it takes to start the countdown; no separate start call is
    // needed.
    void StartBreak() { Break().gameObject().SetActive(true); }
    // Ends the countdown and waits for the interstitial to run and close (two seconds by default).
    void ThroughTheInterstitial() {
        StartBreak();
        // Six labels, 5 down to 0, last a second each; the extra 0.1 s carries the steps past the
        // six-second edge.
        StepFor(6.1);
        ASSERT_FALSE(BreakUp());
        ASSERT_TRUE(StepUntil([&] { return ThanksUp(); })) << "the gift popup follows the ad's close";
    }
    // Entry 1 is the popup's banner; the full-screen native video is entry 0. The at() call throws
    // if the list is shorter.
    bool BannerShown() { return network->nativePlatformList.at(1)->Status() == AdsEvents::ShowSuccess; }
};

TEST_F(AdBreakTest, WithoutTheNativeVideoTheCountdownShowsTheInterstitialAndItsGiftPaysTwoThousand) {
    OpenCity();
    PlayerPreb::SetNativeVideo(false);
    manager->LoadInterstitial(AdsType::Interstitial, PlacementOrder::One);
    ASSERT_TRUE(StepUntil([&] { return Ready(AdsType::Interstitial); }));
    StartBreak();
    std::vector<std::string> shown;
    for (int i = 0; i < 6; ++i) {
        // The label is read before each one-second step, so the samples fall at 0 to 5 seconds and
        // the loop ends at six, when the break has closed.
        shown.push_back(Break().txtTime->text());
        StepFor(1);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
    EXPECT_FALSE(BreakUp());
    EXPECT_EQ(network->interList.at(0)->position, "INTER_IN_CITY");
    EXPECT_TRUE(GameManager::Instance->countDown) << "the city's ad-break timer restarted";
    const int coins = Coin();
    ASSERT_TRUE(StepUntil([&] { return ThanksUp(); }));
    // The popup closes by itself after about 5 s. Looking at 4.5 s and again at 5.5 s brackets
    // that moment without depending on the exact frame.
    StepFor(4.5);
    EXPECT_TRUE(ThanksUp());
    StepFor(1);
    EXPECT_FALSE(ThanksUp());
    ASSERT_TRUE(StepUntil([&] { return Coin() - coins == 2000; })) << "the plain gift's burst";
    // The popup has already closed and paid, so this late tap must add nothing; the two seconds
    // after it give a second payment time to show.
    Thanks().Click_NoThanks();
    StepFor(2);
    EXPECT_EQ(Coin() - coins, 2000) << "one gift per popup";
}

TEST_F(AdBreakTest, TheCountdownStandsStillAtTimeScaleZero) {
    OpenCity();
    StartBreak();
    StepFor(2);
    engine::Time::SetTimeScale(0);
    // Ten seconds of frames is more than the four the countdown has left, so a countdown that
    // ignored the time scale would have closed the break.
    StepFor(10);
    EXPECT_TRUE(BreakUp());
    EXPECT_EQ(Break().txtTime->text(), "3");
    engine::Time::SetTimeScale(1);
}

TEST_F(AdBreakTest, ALoadedNativeVideoFreezesTheGameWhileItShowsAndTheGiftFollowsItsClose) {
    OpenCity();
    PlayerPreb::SetNativeVideo(true);
    engine::sdk::ShowScript video;
    // The ad's length is given in frames because game time stands at zero while it shows. 100
    // frames fit well inside the 300 allowed below for the resume.
    video.closeAfter = engine::sdk::Delay::Frames(100);
    plugin->runtime().SetLayoutScript("native_template", video);
    manager->LoadNativePlatform(PlacementOrder::One);
    ASSERT_TRUE(StepUntil([&] { return Ready(AdsType::NativePlatform); }));
    StartBreak();
    StepFor(6.1);
    ASSERT_TRUE(StepUntil([&] { return engine::Time::timeScale() == 0; }, 60)) << "frozen while it shows";
    EXPECT_EQ(network->nativePlatformList.at(0)->position, "Default");
    EXPECT_TRUE(Hud().layerNative->activeSelf());
    EXPECT_FALSE(ThanksUp());
    ASSERT_TRUE(StepUntil([&] { return engine::Time::timeScale() == 1; }, 300)) << "and resumed at its close";
    EXPECT_FALSE(Hud().layerNative->activeSelf());
    EXPECT_TRUE(StepUntil([&] { return ThanksUp(); }, 30));
    EXPECT_TRUE(world.log().ContainsFragment("NativePlatform show"));
    EXPECT_TRUE(world.log().ContainsFragment("NativePlatform closed"));
}

TEST_F(AdBreakTest, ANativeVideoStillLoadingGivesNoAdAndNoGiftButRestartsTheTimer) {
    OpenCity();
    PlayerPreb::SetNativeVideo(true);
    // Set before the load is requested, so that the request stays pending instead of succeeding or
    // failing.
    plugin->runtime().outcomes().SetDefault(engine::sdk::LoadOutcome::Never());
    manager->LoadNativePlatform(PlacementOrder::One);
    StepFor(0.5);
    ASSERT_EQ(manager->GetAdsStatus(AdsType::NativePlatform, PlacementOrder::One), AdsEvents::LoadRequest);
    StartBreak();
    StepFor(6.1);
    EXPECT_FALSE(BreakUp());
    EXPECT_TRUE(GameManager::Instance->countDown);
    // Time for a late popup to appear, since its absence right after the countdown would prove
    // little.
    StepFor(3);
    EXPECT_FALSE(ThanksUp());
}

TEST_F(AdBreakTest, TheAdButtonStopsTheCountdownSoOnlyTheDoubledGiftIsPaidAndTheBannerGoes) {
    OpenCity();
    PlayerPreb::SetNativeVideo(false);
    manager->LoadInterstitial(AdsType::Interstitial, PlacementOrder::One);
    manager->LoadRewarded(PlacementOrder::One);
    // Both ads are needed: the interstitial leads to the popup, and the rewarded one pays for the
    // popup's ad button.
    ASSERT_TRUE(StepUntil([&] { return Ready(AdsType::Interstitial) && Ready(AdsType::Rewarded); }));
    ThroughTheInterstitial();
    ASSERT_TRUE(StepUntil([&] { return BannerShown(); })) << "the native banner shows beside the popup";
    const int coins = Coin();
    const float watched = Watched();
    StepFor(1);
    Thanks().Click_Ads();
    Thanks().Click_Ads();
    EXPECT_EQ(network->rewardedList.at(0)->position, "INTER_IN_CITY");
    // The rewarded ad runs past the popup's 5 s: the plain gift must not be paid beside the doubled one.
    StepFor(8);
    EXPECT_FALSE(ThanksUp());
    ASSERT_TRUE(StepUntil([&] { return Coin() != coins; }));
    // The wait above ends at the first change of the balance; three more seconds let the rest of
    // the payment, or a wrong second one, arrive. A plain gift paid as well would make 12000.
    StepFor(3);
    EXPECT_EQ(Coin() - coins, 10000);
    EXPECT_FLOAT_EQ(Watched(), watched) << "the ad-break gift is no watched ad of the goals";
    EXPECT_FALSE(BannerShown()) << "the banner goes with the popup";
}

TEST_F(AdBreakTest, NoThanksPaysThePlainGiftOnceAndHidesTheBanner) {
    OpenCity();
    PlayerPreb::SetNativeVideo(false);
    manager->LoadInterstitial(AdsType::Interstitial, PlacementOrder::One);
    ASSERT_TRUE(StepUntil([&] { return Ready(AdsType::Interstitial); }));
    ThroughTheInterstitial();
    ASSERT_TRUE(StepUntil([&] { return BannerShown(); }));
    const int coins = Coin();
    Thanks().Click_NoThanks();
    Thanks().Click_NoThanks();
    Thanks().Click_Ads();
    // Longer than the popup's own 5 s, so a timeout still running after the taps would pay a
    // second 2000 and be caught.
    StepFor(7);
    EXPECT_EQ(Coin() - coins, 2000);
    EXPECT_FALSE(ThanksUp());
    EXPECT_FALSE(BannerShown());
}

}  // namespace
