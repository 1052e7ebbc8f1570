// The first-run car choice: the three cards, the free and the ad pick, the pick made once, and the
// distance achievement it claims.
#include "framework/ui/UIAnim.h"
#include "game/screens/ChildCarChoose.h"
#include "game/screens/UIChooseCar.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RichTextLabel.h"
#include "tests/garage/GarageFixture.h"

namespace {

using garage_test::GarageFixture;

// These preferences must be written before the garage opens, because they take part in deciding
// which screen comes first. FirstTimeTryCar keeps its default of 0, which means that no car has
// been chosen yet.
class ChooseCarTest : public GarageFixture {
  protected:
    void SetUp() override {
        PlayerPreb::SetFirstTimeOpenGame(1);
        PlayerPreb::SetShowDaily(1);
        Open();
        TakeEvents();
    }
    UIChooseCar& Choose() { return *UIInstance::Instance->uIChooseCar; }
    // The index runs from 0 to 2, from left to right in the order of UIChooseCar::kCars: cars 10,
    // 4 and 2.
    ChildCarChoose& Card(int i) { return *Choose().childCarChooses[static_cast<std::size_t>(i)]; }
};

TEST_F(ChooseCarTest, TheCardsShowCarsTenFourAndTwo) {
    const char* names[] = {"Tempest", "Vesper", "Cobalt"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Card(i).carItemData.id, UIChooseCar::kCars[static_cast<std::size_t>(i)]);
        EXPECT_EQ(Card(i).txtName->text(), names[i]);
    }
    // Until a car is chosen the player drives the try-out car.
    EXPECT_EQ(Data().GetCurrentItemUserUse(ItemType::Car), UserDataManager::kTryOutCar);
}

TEST_F(ChooseCarTest, AFreePickTakesTheCarEndsTheTrialAndIsMadeOnce) {
    // Card 1 is car 4. Neither the repeated tap nor the tap on another card may have an effect
    // once a pick is made, so car 2 stays locked and a single event is logged.
    Card(1).Click();
    Card(1).Click();
    Card(2).Click();
    EXPECT_TRUE(Data().IsItemUnlocked(ItemType::Car, 4));
    EXPECT_FALSE(Data().IsItemUnlocked(ItemType::Car, 2));
    EXPECT_EQ(Data().GetCurrentItemUserUse(ItemType::Car), 4);
    EXPECT_EQ(PlayerPreb::FirstTimeTryCar(), 1);
    const auto picks = Named(TakeEvents(), "CHOOSE_CAR_Car_04_Vesper");
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(Param(picks[0], "type"), "free");
    EXPECT_FLOAT_EQ(Goal(GoalType::WatchAds), 0);
    // The screen gets half a second of game time to close before it is checked.
    world.RunFor(0.5);
    EXPECT_FALSE(UIInstance::Instance->uIChooseCar->gameObject().activeSelf());
    // The next garage start opens the garage screen.
    EXPECT_EQ(Garage().DecideFirstScreen(), GaraManager::FirstScreen::Garage);
}

TEST_F(ChooseCarTest, AnAdPickWithoutAdsCountsTheWatchOnce) {
    PlayerPreb::SetRemoveAds(1);
    Card(0).ClickAds();
    Card(0).ClickAds();
    EXPECT_TRUE(Data().IsItemUnlocked(ItemType::Car, 10));
    // Counted although no ad was shown, because the removal of ads stands in for the watch. Two
    // taps still count as one.
    EXPECT_FLOAT_EQ(Goal(GoalType::WatchAds), 1);
    EXPECT_FLOAT_EQ(Achievement(AchievementType::WatchAds), 1);
    const auto picks = Named(TakeEvents(), "CHOOSE_CAR_Car_10_Tempest");
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(Param(picks[0], "type"), "ads");
}

TEST_F(ChooseCarTest, WithAdsOnAndNoAdToShowNothingIsGranted) {
    Card(0).ClickAds();
    EXPECT_FALSE(Data().IsItemUnlocked(ItemType::Car, 10));
    // Still 0, so the choice remains open and the player can pick again.
    EXPECT_EQ(PlayerPreb::FirstTimeTryCar(), 0);
}

TEST_F(ChooseCarTest, ThePickClaimsOnlyACarRewardOfThatCar) {
    // A gem achievement of amount 4 stands first; car 4's own car reward comes later.
    auto& list = GameDataManager::Instance->achievementDatas.achievementData;
    AchievementData gems;
    gems.id = 91;
    gems.rewardType = RewardType::Gem;
    gems.value = 4;
    AchievementData carReward;
    carReward.id = 92;
    carReward.rewardType = RewardType::Car;
    carReward.value = 4;
    list.insert(list.begin(), gems);
    // The matching car reward goes last and the gem reward of the same amount first, so a search
    // that ignored the reward type would claim 91 and miss 92.
    list.push_back(carReward);
    Card(1).Click();
    EXPECT_FALSE(Data().GetClaimAchievement(91));
    EXPECT_TRUE(Data().GetClaimAchievement(92));
}

}  // namespace
