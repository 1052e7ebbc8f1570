#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdmobNetworkController.h"
#include "ads/AdmobRewardedController.h"
#include "ads/AdsManager.h"
#include "ads/AdsSettings.h"
#include "game/screens/ChildShop.h"
#include "game/screens/DailyRewardChild.h"
#include "game/screens/UIDailyReward.h"
#include "game/screens/UIShop.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/ads/AdsSimulator.h"
#include "platform/ui/Button.h"
#include "platform/ui/RichTextLabel.h"
#include "tests/garage/GarageFixture.h"

namespace daily_test {

using namespace Korvath::Base::Ads;

// The garage fixture with the reward screens at hand, a way to store a preference's raw text (as an
// older build or another device wrote it) and, on demand, the ads manager with a rewarded ad ready.
class ScreensFixture : public garage_test::GarageFixture {
  protected:
    ScreensFixture() { AdsSettings::ClearCache(); }
    ~ScreensFixture() override {
        ads.reset();
        AdsSettings::ClearCache();
    }

    // A player past the first car choice who has not claimed today: the daily reward is the first screen.
    static void PlayerBeforeClaim() {
        PlayerPreb::SetFirstTimeOpenGame(1);
        PlayerPreb::SetFirstTimeTryCar(1);
    }
    // Stores text under a key exactly as given.
    static void StoreText(const std::string& key, const std::string& text) {
        engine::PlayerPrefs::Current()->SetString(key, text);
    }
    static std::string StoredText(const std::string& key) {
        return engine::PlayerPrefs::Current()->GetString(key);
    }

    // Starts the ads manager and waits for a rewarded ad.
    void StartAds() {
        ads.emplace(world.engine());
        engine::GameObject* root = world.Create("AdsManager");
        manager = root->AddComponent<AdsManager>();
        network = world.Create("AdmobNetworkController", &root->transform())
                      ->AddComponent<AdmobNetworkController>();
        engine::Coroutine run = manager->StartCoroutine(manager->DoInit());
        ASSERT_TRUE(StepUntil([&] { return !run.IsRunning(); }));
        ASSERT_EQ(manager->status, InitiationStatus::Initialized);
        manager->LoadRewarded(PlacementOrder::One);
        ASSERT_TRUE(AdReady());
        TakeEvents();
    }
    bool AdReady() {
        return StepUntil([&] {
            return manager->GetAdsStatus(AdsType::Rewarded, PlacementOrder::One) == AdsEvents::LoadAvailable;
        });
    }
    // The position label of the rewarded ad last shown.
    std::string ShownLabel() { return network->rewardedList.at(0)->position; }
    void Step() {
        world.Frame();
        if (ads) ads->runtime().Settle();
        analytics->runtime().Settle();
    }
    void StepFor(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) Step();
    }
    template <class Pred>
    bool StepUntil(Pred pred) {
        for (int i = 0; i < 3000; ++i) {
            if (pred()) return true;
            Step();
        }
        return pred();
    }

    UIDailyReward& FirstWeek() { return *UIInstance::Instance->uIDailyRewardFirstWeek; }
    UIDailyReward& LaterWeeks() { return *UIInstance::Instance->uIDailyReward; }
    static DailyRewardChild& Cell(UIDailyReward& screen, int day) { return *screen.rewardChildrens.at(day); }
    static bool Shown(const engine::Component& screen) { return screen.gameObject().activeSelf(); }

    UIShop& Shop() { return *UIInstance::Instance->uIShop; }
    ChildShop& Slot(int i) { return *Shop().childShops.at(i); }
    // Opens the shop as the HUD's button does and lets it come in.
    void OpenShop() {
        ScreenPanel::Show(&Shop());
        StepFor(0.5);
    }
    // Puts the shop away.
    void CloseShop() {
        ScreenPanel::Hide(&Shop());
        StepFor(0.5);
    }
    // A slot's state as the player sees it.
    std::string SlotState(int i) {
        ChildShop& s = Slot(i);
        const bool cover = s.cover->activeSelf(), locked = s.locked->activeSelf(), ad = s.ads->activeSelf();
        const bool on = s.btn->interactable();
        if (on && ad && !cover && !locked) return "ready";
        if (!on && !ad && cover && !locked) return "done";
        if (!on && !ad && !cover && locked) return "locked";
        return "mixed";
    }
    // The countdown as shown, or "" while it is hidden.
    std::string Countdown() {
        return Shop().txtTime->gameObject().activeSelf() ? Shop().txtTime->text() : std::string();
    }

    // The currency earned events since the last look, as (source, amount).
    std::vector<std::pair<std::string, std::int64_t>> Earned() {
        std::vector<std::pair<std::string, std::int64_t>> out;
        for (const auto& e : Named(TakeEvents(), "earn_virtual_currency")) {
            std::pair<std::string, std::int64_t> row;
            for (const auto& p : e.parameters) {
                if (p.name == "virtual_currency_name") row.first = std::get<std::string>(p.value);
                if (p.name == "value") row.second = std::get<std::int64_t>(p.value);
            }
            out.push_back(row);
        }
        return out;
    }
    using Earnings = std::vector<std::pair<std::string, std::int64_t>>;

    std::optional<engine::sdk::ads::AdsSimulator> ads;
    AdsManager* manager = nullptr;
    AdmobNetworkController* network = nullptr;
};

}  // namespace daily_test
