// The free-reward shop's chain: slots claimed strictly in order, each paid once, the countdown from the
// chain's first claim, and the reset a day later shown on the opening that performs it.
#include "tests/daily/ScreensFixture.h"
#include "tests/support/SecondShow.h"

namespace {

using daily_test::ScreensFixture;

class ShopTest : public ScreensFixture {
  protected:
    std::vector<std::string> States() {
        std::vector<std::string> out;
        for (int i = 0; i < static_cast<int>(Shop().childShops.size()); ++i) out.push_back(SlotState(i));
        return out;
    }
    // The states of a chain with this many slots claimed.
    std::vector<std::string> Chain(int claimed) {
        std::vector<std::string> out;
        for (int i = 0; i < static_cast<int>(Shop().childShops.size()); ++i)
            out.push_back(i < claimed ? "done" : i == claimed ? "ready" : "locked");
        return out;
    }
    void Balances(int& coins, int& gems) {
        coins = Data().GetUserCoin();
        gems = Data().GetUserGem();
    }
};

TEST_F(ShopTest, ANewPlayerHasTheFirstSlotReadyAndNoCountdown) {
    ReturningPlayer();
    Open();
    OpenShop();
    EXPECT_EQ(States(), Chain(0));
    EXPECT_EQ(Countdown(), "");
}

TEST_F(ShopTest, WithoutAdsEverySlotPaysOnceInOrderAndTheTimerRunsFromTheFirstClaim) {
    ReturningPlayer();
    PlayerPreb::SetRemoveAds(1);
    Open();
    OpenShop();
    TakeEvents();
    const int slots = static_cast<int>(Shop().childShops.size());
    ASSERT_GE(slots, 3);
    int coins, gems;
    Balances(coins, gems);
    int paidCoins = 0, paidGems = 0;
    Slot(2).Click();  // locked: nothing
    EXPECT_EQ(PlayerPreb::ShopReward(), 0);
    for (int i = 0; i < slots; ++i) {
        SCOPED_TRACE(i);
        Slot(i).Click();
        Slot(i).Click();  // a second tap on the slot just claimed
        (Slot(i).rewardType == RewardType::Coin ? paidCoins : paidGems) += Slot(i).value;
        EXPECT_EQ(PlayerPreb::ShopReward(), i + 1);
        EXPECT_EQ(States(), Chain(i + 1));
        EXPECT_EQ(StoredText("TimeClaimShop"), "2026-12-26 10:00:00") << "the first claim's time";
        EXPECT_EQ(Countdown(), "RESET IN " + std::to_string(24 - i) + "H 0M");
        clock->Advance(3600);
    }
    EXPECT_EQ(Data().GetUserCoin(), coins + paidCoins);
    EXPECT_EQ(Data().GetUserGem(), gems + paidGems);
    EXPECT_TRUE(Earned().empty()) << "no currency event without an ad";
    EXPECT_FLOAT_EQ(Goal(GoalType::WatchAds), static_cast<float>(slots));
    EXPECT_FLOAT_EQ(Achievement(AchievementType::WatchAds), static_cast<float>(slots));

    // Closed and opened again: all done until the reset.
    CloseShop();
    OpenShop();
    EXPECT_EQ(States(), Chain(slots));
    EXPECT_EQ(PlayerPreb::ShopReward(), slots);
}

TEST_F(ShopTest, TheOpeningADayAfterTheFirstClaimShowsTheChainStartedAgain) {
    ReturningPlayer();
    PlayerPreb::SetRemoveAds(1);
    Open();
    OpenShop();
    Slot(0).Click();
    Slot(1).Click();
    EXPECT_EQ(Countdown(), "RESET IN 24H 0M");
    CloseShop();
    clock->Advance(24 * 3600);
    OpenShop();
    EXPECT_EQ(States(), Chain(0));
    EXPECT_EQ(Countdown(), "");
    EXPECT_EQ(PlayerPreb::ShopReward(), 0);
    EXPECT_EQ(StoredText("TimeClaimShop"), "");
    // The ready slot is the one the chain records: claiming it starts a new timer.
    const int coins = Data().GetUserCoin();
    Slot(0).Click();
    EXPECT_EQ(Data().GetUserCoin(), coins + Slot(0).value);
    EXPECT_EQ(PlayerPreb::ShopReward(), 1);
    EXPECT_EQ(StoredText("TimeClaimShop"), "2026-12-27 10:00:00");
}

TEST_F(ShopTest, AClaimAfterTheDayWhileTheShopStayedOpenShowsTheReset) {
    ReturningPlayer();
    PlayerPreb::SetRemoveAds(1);
    Open();
    OpenShop();
    Slot(0).Click();
    clock->Advance(25 * 3600);
    const int gems = Data().GetUserGem();
    Slot(1).Click();
    EXPECT_EQ(Data().GetUserGem(), gems + Slot(1).value) << "the slot tapped is paid";
    EXPECT_EQ(PlayerPreb::ShopReward(), 0);
    EXPECT_EQ(States(), Chain(0));
    EXPECT_EQ(Countdown(), "");
}

TEST_F(ShopTest, AnAdPaysItsSlotOnceAndLogsTheGift) {
    ReturningPlayer();
    Open();
    StartAds();
    ScreenPanel::Show(&Shop());
    StepFor(0.5);
    engine::Time::SetTimeScale(0);  // the HUD's button pauses the city behind the shop
    const int coins = Data().GetUserCoin();
    Slot(0).Click();
    EXPECT_EQ(engine::Time::timeScale(), 1) << "the ad needs time running";
    EXPECT_EQ(ShownLabel(), "SHOP_REWARD_ADS_0");
    Slot(0).Click();  // the ad is on screen
    StepFor(5);
    EXPECT_EQ(Data().GetUserCoin(), coins + Slot(0).value);
    EXPECT_EQ(PlayerPreb::ShopReward(), 1);
    EXPECT_EQ(Earned(), (Earnings{{"gift_coin", Slot(0).value}}));
    EXPECT_FLOAT_EQ(Goal(GoalType::WatchAds), 1);
    EXPECT_EQ(States(), Chain(1));
}

TEST_F(ShopTest, ASecondAdOfTheSameSlotStartedBeforeTheFirstPaysPaysNothingMore) {
    ReturningPlayer();
    Open();
    StartAds();
    testing_support::AddLoadingOverlay(world);
    testing_support::NextRewardedLoadFillsAtOnce(*ads);
    ScreenPanel::Show(&Shop());
    StepFor(0.5);
    const int coins = Data().GetUserCoin();
    Slot(0).Click();
    StepFor(testing_support::kRewardedClosed);  // closed with its reward; the slot waits behind the overlay
    ASSERT_EQ(PlayerPreb::ShopReward(), 0);
    ASSERT_TRUE(AdReady());
    Slot(0).Click();  // still the ready slot: a second ad shows
    StepFor(6);
    ASSERT_EQ(testing_support::RewardsEarned(world.log()), 2) << "both ads gave their reward";
    EXPECT_EQ(Data().GetUserCoin(), coins + Slot(0).value);
    EXPECT_EQ(PlayerPreb::ShopReward(), 1);
    EXPECT_EQ(Earned(), (Earnings{{"gift_coin", Slot(0).value}}));
    EXPECT_FLOAT_EQ(Goal(GoalType::WatchAds), 1);
    EXPECT_EQ(States(), Chain(1));
}

}  // namespace
