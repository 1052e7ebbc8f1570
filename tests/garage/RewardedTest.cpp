// Rewarded offers of the garage through the ads manager and the SDK stand-in: the reward is paid once
// however often the player taps while the ad runs, and an ad closed before its reward pays nothing.
#include <optional>

#include "ads/AdmobNetworkController.h"
#include "ads/AdmobRewardedController.h"
#include "ads/AdsManager.h"
#include "ads/AdsSettings.h"
#include "game/screens/ChildCarChoose.h"
#include "game/screens/ChildUpgrade.h"
#include "game/screens/UIChooseCar.h"
#include "game/screens/UIDetailBoard.h"
#include "platform/engine/GameObject.h"
#include "platform/sdk/ads/AdsSimulator.h"
#include "platform/sdk/harness/ShowScript.h"
#include "tests/garage/GarageFixture.h"

namespace {

using namespace Korvath::Base::Ads;
using engine::sdk::Delay;
using engine::sdk::ShowScript;
using garage_test::GarageFixture;

// The rewarded unit of the packaged settings (test ids).
const std::string kRewardUnit = "ca-app-pub-3940256099942544/5224354917";

// Plays rewarded offers from the tap to the payout with a simulated ad network. The simulator
// exists before the garage opens, and OpenWithAds then starts the ads manager and waits until one
// rewarded ad is loaded. A test taps an offer, advances time with StepFor so that the ad can run
// and close, and compares the player record, goals and events with what one earned ad should pay.
// A shown ad is used up, so a test with two offers waits for the next load in between.
class RewardedTest : public GarageFixture {
  protected:
    // Cached settings outlive a test, so they are cleared before the simulator starts and again at
    // teardown. The simulator is an optional because it is built here, in the constructor's body,
    // once the cache is empty.
    RewardedTest() {
        AdsSettings::ClearCache();
        ads.emplace(world.engine());
    }
    ~RewardedTest() override {
        ads.reset();
        AdsSettings::ClearCache();
    }
    // The garage on the given launch, with the ads manager started and a rewarded ad ready.
    void OpenWithAds() {
        Open();
        engine::GameObject* root = world.Create("AdsManager");
        manager = root->AddComponent<AdsManager>();
        // The network controller is added under the manager's object before DoInit starts, so both
        // are in place when initialisation begins.
        network = world.Create("AdmobNetworkController", &root->transform())
                      ->AddComponent<AdmobNetworkController>();
        engine::Coroutine run = manager->StartCoroutine(manager->DoInit());
        ASSERT_TRUE(StepUntil([&] { return !run.IsRunning(); }));
        ASSERT_EQ(manager->status, InitiationStatus::Initialized);
        manager->LoadRewarded(PlacementOrder::One);
        ASSERT_TRUE(StepUntil([&] {
            return manager->GetAdsStatus(AdsType::Rewarded, PlacementOrder::One) == AdsEvents::LoadAvailable;
        }));
        // Events from the launch and the ad start-up are dropped, leaving the test with those of
        // its own taps.
        TakeEvents();
    }
    // Runs a frame first and then settles both SDK runtimes, so work the frame handed to them is
    // dealt with before the next check.
    void Step() {
        world.Frame();
        ads->runtime().Settle();
        analytics->runtime().Settle();
    }
    void StepFor(double seconds) {
        // Counts sixty steps to a second: 0.5 gives 30 steps and 5 gives 300.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) Step();
    }
    template <class Pred>
    bool StepUntil(Pred pred) {
        // The cap of 3000 steps, about 50 seconds at that rate, turns an ad that fails to load
        // into a test failure instead of an endless loop. The last call of pred covers the result
        // of the final step.
        for (int i = 0; i < 3000; ++i) {
            if (pred()) return true;
            Step();
        }
        return pred();
    }
    ChildCarChoose& Card(int i) {
        return *UIInstance::Instance->uIChooseCar->childCarChooses[static_cast<std::size_t>(i)];
    }

    std::optional<engine::sdk::ads::AdsSimulator> ads;
    // The position label of the rewarded ad last shown.
    std::string ShownLabel() { return network->rewardedList.at(0)->position; }

    // Both pointers are null until OpenWithAds sets them, and the components belong to their game
    // objects.
    AdsManager* manager = nullptr;
    AdmobNetworkController* network = nullptr;
};

TEST_F(RewardedTest, AnAdPickPaysOnceWhateverTheTaps) {
    PlayerPreb::SetFirstTimeOpenGame(1);
    PlayerPreb::SetShowDaily(1);
    OpenWithAds();
    Card(2).ClickAds();
    StepFor(0.5);
    EXPECT_EQ(ShownLabel(), "ChooseCar_Ads");
    Card(2).ClickAds();  // the ad is on screen
    Card(0).ClickAds();
    // Lets the ad finish. The two taps made while it ran must neither pay a second time nor unlock
    // car 10.
    StepFor(5);
    EXPECT_TRUE(Data().IsItemUnlocked(ItemType::Car, 2));
    EXPECT_FALSE(Data().IsItemUnlocked(ItemType::Car, 10));
    EXPECT_EQ(PlayerPreb::FirstTimeTryCar(), 1);
    EXPECT_FLOAT_EQ(Goal(GoalType::WatchAds), 1);
    const auto picks = Named(TakeEvents(), "CHOOSE_CAR_Car_02_Cobalt");
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(Param(picks[0], "type"), "ads");
}

TEST_F(RewardedTest, AnAdClosedBeforeItsRewardUpgradesNothing) {
    ReturningPlayer();
    OpenWithAds();
    const int car = OwnEquippedCar();
    // Without coins the upgrade row offers an ad. The Select below makes the rows take in the new
    // balance.
    SetCoins(0);
    Select(car);
    ShowScript user;
    // This user closes the ad without earning it. The script is queued for a single show, so the
    // second ad further down runs normally and pays.
    user.reward = ShowScript::Reward::Never;
    ads->runtime().outcomes().QueueShow(kRewardUnit, user);
    ChildUpgrade& speed = *Gara().uiDetailBoard->childUpgrades.at(0);
    speed.ClickUpgrade();
    EXPECT_EQ(ShownLabel(), "GARA_UPGRADE_CAR_Speed");
    StepFor(5);
    EXPECT_EQ(Data().GetCarUpgrade(speed.upgradeType, car), 0);
    EXPECT_FLOAT_EQ(Goal(GoalType::WatchAds), 0);

    // The next ad is earned: one level, for one ad.
    ASSERT_TRUE(StepUntil([&] {
        // The first ad is spent even though it paid nothing, so another has to load before the row
        // can be tapped again.
        return manager->GetAdsStatus(AdsType::Rewarded, PlacementOrder::One) == AdsEvents::LoadAvailable;
    }));
    speed.ClickUpgrade();
    StepFor(5);
    EXPECT_EQ(Data().GetCarUpgrade(speed.upgradeType, car), 1);
    EXPECT_FLOAT_EQ(Goal(GoalType::WatchAds), 1);
    EXPECT_FLOAT_EQ(Goal(GoalType::UpgradeCar), 1);
}

TEST_F(RewardedTest, TheRepairAndFreeGemOffersShowUnderTheirLabelsAndPayAfterTheAd) {
    ReturningPlayer();
    OpenWithAds();
    const int car = OwnEquippedCar();
    Data().SetCarHp(car, 40);
    Select(car);
    // Starting from zero gems makes the final balance equal to the offer's payout of 30.
    SetGems(0);
    Gara().ClickRepair();
    EXPECT_EQ(ShownLabel(), "fix_car");
    EXPECT_EQ(Data().GetCarHp(car), 40);  // nothing before the ad is earned
    StepFor(5);
    EXPECT_EQ(Data().GetCarHp(car), 100);
    EXPECT_FLOAT_EQ(Achievement(AchievementType::RepairCar), 1);

    ASSERT_TRUE(StepUntil([&] {
        return manager->GetAdsStatus(AdsType::Rewarded, PlacementOrder::One) == AdsEvents::LoadAvailable;
    }));
    Gara().GetFreeGemsAds();
    EXPECT_EQ(ShownLabel(), "Gem_Ads");
    StepFor(5);
    EXPECT_EQ(Data().GetUserGem(), 30);
    // Two watches in total, one for the repair and one for the gems.
    EXPECT_FLOAT_EQ(Goal(GoalType::WatchAds), 2);
}

}  // namespace
