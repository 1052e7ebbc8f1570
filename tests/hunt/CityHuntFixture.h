/*
 * Puts a running ads manager into the built city and gives tests the means to move time and read
 * the result. The constructor brings up the simulators, and OpenCity then builds the manager and
 * network on top of them; both pointers are null until it has run. Time should move through Step
 * or the two helpers built on it, because a bare world frame would not wait for the SDK threads.
 */
#pragma once

#include <optional>

#include "ads/AdmobNativePlatformController.h"
#include "ads/AdmobNetworkController.h"
#include "ads/AdsManager.h"
#include "ads/AdsSettings.h"
#include "game/city/UICormercialGift.h"
#include "game/city/UIGameOtherGift.h"
#include "game/city/UIShowInterInCity.h"
#include "platform/engine/Time.h"
#include "platform/sdk/ads/AdsSimulator.h"
#include "platform/sdk/nativead/NativeAdPlugin.h"
#include "platform/ui/RectTransform.h"
#include "tests/results/ResultFixture.h"

namespace hunt_test {

using namespace Korvath::Base::Ads;

// Free roam in the built city with the ads manager started on the packaged settings, over the SDK and
// native-ad plug-in stand-ins; steps run one physics step a frame and wait for the SDK threads.
class CityHuntFixture : public results_test::ResultFixture {
  protected:
    CityHuntFixture() {
        AdsSettings::ClearCache();
        ads.emplace(world.engine());
        plugin.emplace(world.engine());
    }
    ~CityHuntFixture() override {
        // Both are reset by hand, in reverse order of creation, so that they are gone before the
        // settings cache is cleared and while the base fixture's world still exists.
        plugin.reset();
        ads.reset();
        AdsSettings::ClearCache();
    }
    void OpenCity() {
        Open(MissionType::None, 0);
        // The ad-break timer of the city stays out of the way unless a test starts the break itself.
        if (GameManager::Instance->countDown)
            GameManager::Instance->StopCoroutine(GameManager::Instance->countDown);
        engine::GameObject* root = world.Create("AdsManager");
        manager = root->AddComponent<AdsManager>();
        network = world.Create("AdmobNetworkController", &root->transform())
                      ->AddComponent<AdmobNetworkController>();
        // Initialisation is a coroutine, so it advances only as frames are stepped; the status is
        // checked once it has ended.
        engine::Coroutine run = manager->StartCoroutine(manager->DoInit());
        ASSERT_TRUE(StepUntil([&] { return !run.IsRunning(); }));
        ASSERT_EQ(manager->status, InitiationStatus::Initialized);
        // Drops the events recorded while starting up, so a later TakeEvents returns only what the
        // test caused.
        TakeEvents();
    }
    bool Ready(AdsType type) {
        return manager->GetAdsStatus(type, PlacementOrder::One) == AdsEvents::LoadAvailable;
    }
    void Step() {
        world.Frame(kStep);
        ads->runtime().Settle();
        plugin->runtime().Settle();
        analytics->runtime().Settle();
    }
    void StepFor(double seconds) {
        // Adding 0.5 rounds to the nearest step. A quotient such as 59.9999 would otherwise be cut
        // to 59 and run one step short of 60.
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5); ++i) Step();
    }
    template <class Pred>
    bool StepUntil(Pred pred, int frames = 3000) {
        // The condition is tested before each step, so one that already holds costs no frame, and
        // once more after the last step. The limit counts frames, not seconds.
        for (int i = 0; i < frames; ++i) {
            if (pred()) return true;
            Step();
        }
        return pred();
    }
    UIGameOtherGift& Gift() { return *Hud().uIGameOtherGift; }
    UIShowInterInCity& Break() { return *Hud().uIShowInterInCity; }
    UICormercialGift& Thanks() { return *Hud().uICormercialGift; }
    static float Watched() { return PlayerPreb::GetDailyGoal(EnumNumber(GoalType::WatchAds)); }
    static float WatchedAchievement() {
        return PlayerPreb::GetDailyAchievement(EnumNumber(AchievementType::WatchAds));
    }

    std::optional<engine::sdk::ads::AdsSimulator> ads;
    std::optional<engine::sdk::nativead::NativeAdPlugin> plugin;
    AdsManager* manager = nullptr;
    AdmobNetworkController* network = nullptr;
};

}  // namespace hunt_test
