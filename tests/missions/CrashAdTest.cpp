// The crash popup's repair by a rewarded ad, through the ads manager and the SDK stand-in: one repair
// however often the button is tapped while the ad runs, and none for an ad closed before its reward.
#include <optional>
#include <string>

#include "ads/AdmobNetworkController.h"
#include "ads/AdsManager.h"
#include "ads/AdsSettings.h"
#include "game/city/CarHP.h"
#include "game/city/UICrash.h"
#include "platform/sdk/ads/AdsSimulator.h"
#include "platform/sdk/harness/ShowScript.h"
#include "tests/missions/MissionFixture.h"
#include "tests/support/SecondShow.h"

namespace {

using namespace Korvath::Base::Ads;

// The rewarded unit of the packaged settings (test ids).
const std::string kRewardUnit = "ca-app-pub-3940256099942544/5224354917";

class CrashAdTest : public missions_test::MissionFixture {
  protected:
    CrashAdTest() {
        AdsSettings::ClearCache();
        ads.emplace(world.engine());
    }
    ~CrashAdTest() override {
        ads.reset();
        AdsSettings::ClearCache();
    }
    // Free roam with the ads manager started and a rewarded ad ready, the car broken and the popup up.
    void SetUp() override {
        StartFreeRoam();
        engine::GameObject* root = world.Create("AdsManager");
        manager = root->AddComponent<AdsManager>();
        world.Create("AdmobNetworkController", &root->transform())->AddComponent<AdmobNetworkController>();
        engine::Coroutine run = manager->StartCoroutine(manager->DoInit());
        ASSERT_TRUE(StepUntil([&] { return !run.IsRunning(); }));
        ASSERT_EQ(manager->status, InitiationStatus::Initialized);
        manager->LoadRewarded(PlacementOrder::One);
        ASSERT_TRUE(StepUntil([&] {
            return manager->GetAdsStatus(AdsType::Rewarded, PlacementOrder::One) == AdsEvents::LoadAvailable;
        }));
        Car()->gameObject().GetComponent<CarHP>()->hp = 0;
        GameManager::Instance->isCarBreak = true;
        Hud().uICrash->Init();
    }
    void Step() {
        world.Frame(kStep);
        ads->runtime().Settle();
        analytics->runtime().Settle();
    }
    template <class Pred>
    bool StepUntil(Pred pred) {
        for (int i = 0; i < 3000; ++i) {
            if (pred()) return true;
            Step();
        }
        return pred();
    }
    void StepFor(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) Step();
    }
    float Repairs() { return PlayerPreb::GetDailyAchievement(static_cast<int>(AchievementType::RepairCar)); }
    float Watched() { return PlayerPreb::GetDailyGoal(static_cast<int>(GoalType::WatchAds)); }

    std::optional<engine::sdk::ads::AdsSimulator> ads;
    AdsManager* manager = nullptr;
};

TEST_F(CrashAdTest, AnEarnedAdRepairsOnceWhateverTheTaps) {
    Hud().uICrash->ClickAds();
    StepFor(0.3);
    Hud().uICrash->ClickAds();  // the ad is on screen
    Hud().uICrash->ClickAds();
    StepFor(6);
    EXPECT_FALSE(GameManager::Instance->isCarBreak);
    EXPECT_EQ(Car()->gameObject().GetComponent<CarHP>()->hp, 100);
    EXPECT_FLOAT_EQ(Repairs(), 1);
    EXPECT_FLOAT_EQ(Watched(), 1);
    EXPECT_EQ(Count("x_popup_crash_video"), 1);
    EXPECT_EQ(LastParam("x_popup_crash_video", "mission"), "main_city");
}

TEST_F(CrashAdTest, AnAdClosedBeforeItsRewardLeavesTheCarBrokenAndThePopupUp) {
    engine::sdk::ShowScript user;
    user.reward = engine::sdk::ShowScript::Reward::Never;
    ads->runtime().outcomes().QueueShow(kRewardUnit, user);
    Hud().uICrash->ClickAds();
    StepFor(6);
    EXPECT_TRUE(GameManager::Instance->isCarBreak);
    EXPECT_FLOAT_EQ(Repairs(), 0);
    EXPECT_FLOAT_EQ(Watched(), 0);
    EXPECT_TRUE(Hud().uICrash.gameObject()->activeSelf());
}

TEST_F(CrashAdTest, ASecondAdStartedBeforeTheFirstPaysRepairsNothingMore) {
    testing_support::AddLoadingOverlay(world);
    testing_support::NextRewardedLoadFillsAtOnce(*ads);
    Hud().uICrash->ClickAds();
    StepFor(testing_support::kRewardedClosed);  // closed with its reward; the repair waits behind the overlay
    ASSERT_TRUE(Hud().uICrash.gameObject()->activeSelf());
    ASSERT_EQ(manager->GetAdsStatus(AdsType::Rewarded, PlacementOrder::One), AdsEvents::LoadAvailable);
    Hud().uICrash->ClickAds();  // the popup is still up: a second ad shows
    StepFor(6);
    ASSERT_EQ(testing_support::RewardsEarned(world.log()), 2) << "both ads gave their reward";
    EXPECT_FALSE(GameManager::Instance->isCarBreak);
    EXPECT_FLOAT_EQ(Repairs(), 1);
    EXPECT_FLOAT_EQ(Watched(), 1);
    EXPECT_EQ(Count("x_popup_crash_video"), 1);
}

}  // namespace
