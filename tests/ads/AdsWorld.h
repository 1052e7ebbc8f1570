#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdmobAppOpenController.h"
#include "ads/AdmobBannerController.h"
#include "ads/AdmobInterstitialController.h"
#include "ads/AdmobInterstitialOpenController.h"
#include "ads/AdmobMrecController.h"
#include "ads/AdmobMrecOpenController.h"
#include "ads/AdmobNativeOverlayController.h"
#include "ads/AdmobNetworkController.h"
#include "ads/AdmobRewardedController.h"
#include "ads/AdsManager.h"
#include "ads/AdsSettings.h"
#include "framework/services/FirebaseManager.h"
#include "framework/ui/UILoadingController.h"
#include "framework/ui/UIToatsController.h"
#include "platform/app/Application.h"
#include "platform/app/LocalClock.h"
#include "platform/app/ScopedLocalTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/sdk/ads/AdsSimulator.h"
#include "platform/sdk/analytics/AnalyticsSimulator.h"
#include "platform/sdk/attribution/AttributionSimulator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "tests/support/SecondShow.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestWorld.h"

namespace ads_test {

using namespace Korvath::Base::Ads;
using engine::sdk::Delay;
using engine::sdk::LoadOutcome;
using engine::sdk::ShowScript;

// The test unit ids of the Android record, which the packaged settings select (test switch on).
inline const std::string kInterUnit = "ca-app-pub-3940256099942544/1033173712";
inline const std::string kRewardUnit = "ca-app-pub-3940256099942544/5224354917";
inline const std::string kAppOpenUnit = "ca-app-pub-3940256099942544/9257395921";
inline const std::string kBannerUnit = "ca-app-pub-3940256099942544/6300978111";
inline const std::string kNativeUnit = "ca-app-pub-3940256099942544/2247696110";

// An engine with the three SDK stand-ins, a manual local clock, a data folder of its own, and (after Build)
// the ads manager with its AdMob network as the splash scene holds them. Step runs a frame and waits for
// the SDK threads, so whatever was due in that frame has been delivered.
class AdsWorld : public ::testing::Test {
  protected:
    AdsWorld() {
        engine::Application::Reset();
        engine::Application::SetPersistentDataPath(data.path());
        engine::Screen::Reset();
        engine::Screen::SetResolution(1080, 2340);
        engine::Screen::SetSafeArea(engine::Rect(0, 60, 1080, 2220));
        AdsSettings::ClearCache();
        ads.emplace(world.engine());
        analytics.emplace(world.engine());
        attribution.emplace(world.engine());
    }
    ~AdsWorld() override {
        ads.reset();
        analytics.reset();
        attribution.reset();
        engine::Time::SetTimeScale(1);
        engine::Screen::Reset();
        engine::Application::Reset();
        AdsSettings::ClearCache();
    }

    // The manager and its network; settings of the test's own, or the packaged asset.
    void Build(std::shared_ptr<AdsSettings> settings = nullptr) {
        engine::GameObject* root = world.Create("AdsManager");
        manager = root->AddComponent<AdsManager>();
        if (settings) manager->SetSettingsAds(std::move(settings));
        network = world.Create("AdmobNetworkController", &root->transform())
                      ->AddComponent<AdmobNetworkController>();
    }

    // Starts analytics so the status events reach the SDK stand-in.
    void StartAnalytics() {
        auto* fm = Korvath::Base::Firebase::FirebaseManager::Instance();
        engine::Coroutine run = fm->StartCoroutine(fm->DoInit());
        ASSERT_TRUE(StepUntil([&] { return !run.IsRunning(); }));
        ASSERT_EQ(fm->Status(), Korvath::Base::Firebase::FirebaseStatus::Initialized);
    }

    // Builds (unless built), starts analytics and the manager, and waits for the start to end.
    void Start(std::shared_ptr<AdsSettings> settings = nullptr) {
        if (!manager) Build(std::move(settings));
        StartAnalytics();
        engine::Coroutine run = manager->StartCoroutine(manager->DoInit());
        ASSERT_TRUE(StepUntil([&] { return !run.IsRunning(); }));
        ASSERT_EQ(manager->status, InitiationStatus::Initialized);
    }

    // A loading overlay registered as the game's (its completion then waits for the fill).
    Korvath::Base::UI::UILoadingController* AddLoadingOverlay() {
        return testing_support::AddLoadingOverlay(world);
    }

    void Step(int frames = 1, double dt = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i) {
            world.Frame(dt);
            ads->runtime().Settle();
            analytics->runtime().Settle();
        }
    }
    void RunFor(double seconds, double dt = 1.0 / 60.0) { Step(static_cast<int>(seconds / dt + 0.5), dt); }
    template <class Pred>
    bool StepUntil(Pred pred, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            Step();
        }
        return pred();
    }

    // The analytics events sent so far, by name.
    std::vector<std::string> EventNames() {
        std::vector<std::string> out;
        for (const auto& e : analytics->runtime().Events()) out.push_back(e.name);
        return out;
    }
    // The status events of one kind, in order ("Interstitial_LoadRequest", ...).
    std::vector<std::string> StatusEvents(const std::string& type) {
        std::vector<std::string> out;
        for (const auto& name : EventNames())
            if (name.rfind(type + "_", 0) == 0) out.push_back(name);
        return out;
    }
    // The lower-cased analytics names as the service sends them.
    static std::string Lower(std::string s) {
        for (char& c : s)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return s;
    }
    // The placements of the first order.
    AdmobInterstitialController* Inter() { return network->interList.at(0).get(); }
    AdmobInterstitialOpenController* InterOpen() { return network->interOpenList.at(0).get(); }
    AdmobRewardedController* Rewarded() { return network->rewardedList.at(0).get(); }
    AdmobAppOpenController* AppOpen() { return network->appOpenList.at(0).get(); }
    AdmobBannerController* Banner() { return network->bannerList.at(0).get(); }
    AdmobMrecController* Mrec() { return network->mrecList.at(0).get(); }
    AdmobMrecOpenController* MrecOpen() { return network->mrecOpenList.at(0).get(); }
    AdmobNativeOverlayController* Overlay() { return network->nativeOverlayList.at(0).get(); }

    // Settings with the test switch off and the given Android records, the Admob network in use.
    static std::shared_ptr<AdsSettings> SettingsWith(AdmobUnitID android, int autoReLoadMax = 2) {
        auto s = std::make_shared<AdsSettings>();
        s->SetAdsNetworks({AdsNetworks::Admob});
        s->isAdmobTest = false;
        s->autoReLoadMax = autoReLoadMax;
        s->ADMOB_Android = std::move(android);
        return s;
    }

    // The text of every warning and error line, for failure messages.
    std::string Lines() {
        std::string out;
        for (const auto& l : log().AllLines()) out += l + "\n";
        return out;
    }
    engine::LogCapture& log() { return world.log(); }
    engine::sdk::ads::AdsRuntime& sdk() { return ads->runtime(); }

    TempFolder data;
    std::shared_ptr<engine::ManualLocalTime> localTime =
        std::make_shared<engine::ManualLocalTime>(engine::DateTime::FromCivil(2024, 5, 1, 12));
    engine::ScopedLocalTime localClock_{localTime};
    testing_support::TestWorld world;
    std::optional<engine::sdk::ads::AdsSimulator> ads;
    std::optional<engine::sdk::analytics::AnalyticsSimulator> analytics;
    std::optional<engine::sdk::attribution::AttributionSimulator> attribution;
    AdsManager* manager = nullptr;
    AdmobNetworkController* network = nullptr;
};

}  // namespace ads_test
