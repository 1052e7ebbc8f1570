// The free-roam gift widget: the 10 s in, 10 s out cycle on game time, the bonus-coin offer after a coin
// pick-up, and its 2500 coins paid once however often it is tapped, counted as an ad watched.
#include <gtest/gtest.h>

#include "ads/AdmobRewardedController.h"
#include "game/city/Money.h"
#include "game/screens/AnimCollect.h"
#include "game/screens/ChildGoal.h"
#include "game/screens/UIDailyAchievements.h"
#include "game/screens/UIDailyGoals.h"
#include "game/screens/UIDailyHunt.h"
#include "platform/ui/Button.h"
#include "tests/hunt/CityHuntFixture.h"

namespace {

using hunt_test::CityHuntFixture;
using namespace Korvath::Base::Ads;

class CityGiftTest : public CityHuntFixture {
  protected:
    // Free roam with the coin pick-ups put away, so only the test opens offers.
    void OpenQuietCity() {
        OpenCity();
        for (Money* coin : world.engine().FindObjectsOfType<Money>()) coin->gameObject().SetActive(false);
    }
    bool GiftShown() { return Gift().gift->gameObject().activeSelf(); }
    bool OfferShown() { return Gift().bonusCoin->gameObject().activeSelf(); }
};

TEST_F(CityGiftTest, TheGiftCyclesOnGameTimeAndStandsStillAtTimeScaleZero) {
    OpenQuietCity();
    // The cycle started with the city; start it afresh to count from here.
    Gift().CheckToShowGift();
    StepFor(9.5);
    EXPECT_FALSE(GiftShown());
    StepFor(1);
    EXPECT_TRUE(GiftShown());
    engine::Time::SetTimeScale(0);
    StepFor(15);
    EXPECT_TRUE(GiftShown()) << "frozen while the game is paused";
    engine::Time::SetTimeScale(1);
    StepFor(10);
    EXPECT_FALSE(GiftShown());
    EXPECT_FLOAT_EQ(Gift().gift->anchoredPosition().x, -100);
    StepFor(10.5);
    EXPECT_TRUE(GiftShown()) << "and in again";
}

TEST_F(CityGiftTest, APickUpOpensOneOfferForSevenSecondsAndASecondPickUpRestartsIt) {
    OpenQuietCity();
    Gift().CheckToShowGift();
    StepFor(11);
    ASSERT_TRUE(GiftShown());
    Gift().ShowBonusCoin();
    StepFor(1);
    EXPECT_TRUE(OfferShown());
    EXPECT_FALSE(GiftShown()) << "the gift gives way";
    StepFor(2);
    Gift().ShowBonusCoin();  // three seconds later
    StepFor(6.5);
    EXPECT_TRUE(Gift().offerOpen()) << "the countdown restarted with the second pick-up";
    StepFor(2);
    EXPECT_FALSE(Gift().offerOpen());
    StepFor(1.2);
    EXPECT_FALSE(OfferShown());
    // The gift cycle starts over with its 10 s wait from the offer's end.
    StepFor(6);
    EXPECT_FALSE(GiftShown());
    StepFor(2);
    EXPECT_TRUE(GiftShown());
}

TEST_F(CityGiftTest, WithRemoveAdsTheOfferPaysOnceAtOnceWhateverTheTaps) {
    OpenQuietCity();
    PlayerPreb::SetRemoveAds(1);
    const int coins = Coin();
    const float watched = Watched(), achievement = WatchedAchievement();
    Gift().ShowBonusCoin();
    StepFor(1);
    Gift().ClickCoin();
    for (int i = 0; i < 5; ++i) {
        StepFor(0.2);  // taps while the offer slides out
        Gift().ClickCoin();
    }
    EXPECT_EQ(Coin() - coins, UIGameOtherGift::kBonusCoins);
    EXPECT_FLOAT_EQ(Watched() - watched, 1);
    EXPECT_FLOAT_EQ(WatchedAchievement() - achievement, 1);
    EXPECT_TRUE(Hud().animCollect->gameObject().activeSelf()) << "the reward card plays";
    EXPECT_EQ(Earned(TakeEvents()),
              (std::vector<std::pair<std::string, std::string>>{{"2500", UIGameOtherGift::kLabel}}));
    StepFor(7);
    Gift().ClickCoin();
    EXPECT_EQ(Coin() - coins, UIGameOtherGift::kBonusCoins) << "nothing after the offer";
}

TEST_F(CityGiftTest, AnOfferThatRanOutUnpaidPaysNothingForALaterTap) {
    OpenQuietCity();
    PlayerPreb::SetRemoveAds(1);  // a tap would pay at once
    const int coins = Coin();
    const float watched = Watched();
    Gift().ShowBonusCoin();
    StepFor(6.8);
    EXPECT_TRUE(Gift().offerOpen());
    StepFor(0.4);  // the offer's seven seconds are over, nothing was tapped
    ASSERT_FALSE(Gift().offerOpen());
    Gift().ClickCoin();
    EXPECT_EQ(Coin(), coins);
    EXPECT_FLOAT_EQ(Watched(), watched);
    EXPECT_TRUE(Earned(TakeEvents()).empty());
}

TEST_F(CityGiftTest, TheHudButtonOpensTheHuntOnItsGoalsTabOverThePausedCityAndBackResumes) {
    OpenQuietCity();
    Hud().btnDailyhunt->GetComponent<engine::Button>()->onClick.Invoke();
    UIDailyHunt& hunt = *UIInstance::Instance->uIDailyHunt;
    EXPECT_TRUE(hunt.gameObject().activeSelf());
    EXPECT_TRUE(hunt.uIDailyGoals->gameObject().activeSelf());
    EXPECT_FALSE(hunt.uIDailyAchievements->gameObject().activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    // The goal rows' Go buttons lead nowhere from the city.
    for (const auto& row : hunt.uIDailyGoals->childGoals) EXPECT_FALSE(row->btnGo->activeSelf());
    hunt.Back();
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(CityGiftTest, TheRewardedOfferPaysOnceAfterItsAdUnderItsLabel) {
    OpenQuietCity();
    manager->LoadRewarded(PlacementOrder::One);
    ASSERT_TRUE(StepUntil([&] { return Ready(AdsType::Rewarded); }));
    const int coins = Coin();
    const float watched = Watched();
    Gift().ShowBonusCoin();
    StepFor(1);
    Gift().ClickCoin();
    Gift().ClickCoin();
    EXPECT_EQ(network->rewardedList.at(0)->position, UIGameOtherGift::kLabel);
    StepFor(4);
    EXPECT_EQ(Coin() - coins, UIGameOtherGift::kBonusCoins);
    EXPECT_FLOAT_EQ(Watched() - watched, 1);
}

}  // namespace
