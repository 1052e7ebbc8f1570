#pragma once

// A second rewarded show whose reward really arrives. The first ad's reward waits one second behind the
// loading overlay before it is paid, while its close has already started the reload; with a reload that
// fills at once, the same button can start a second ad inside that second, and the second reward comes
// after the first payment. Only a screen's own guard then keeps the reward to one.

#include <string>

#include "framework/ui/UILoadingController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/sdk/ads/AdsSimulator.h"
#include "platform/sdk/harness/Delay.h"
#include "platform/sdk/harness/LoadOutcome.h"
#include "platform/ui/Image.h"
#include "tests/support/TestWorld.h"

namespace testing_support {

// The rewarded unit of the packaged ads settings (test ids).
inline const std::string kRewardedUnit = "ca-app-pub-3940256099942544/5224354917";
// Game seconds from a rewarded show until its ad has closed with its reward, before the overlay's second.
constexpr double kRewardedClosed = 2.2;

// The loading overlay that full-screen ads pay behind, as the start-up builds it for the whole run.
inline Korvath::Base::UI::UILoadingController* AddLoadingOverlay(TestWorld& world) {
    auto* go = world.Create("Loading");
    go->SetActive(false);
    auto* container = world.Create("Container", &go->transform());
    auto* bar = world.Create("Bar", &container->transform())->AddComponent<engine::Image>();
    auto* loading = go->AddComponent<Korvath::Base::UI::UILoadingController>();
    loading->container = container;
    loading->fillImg = bar;
    go->SetActive(true);
    return loading;
}

// Makes the next load of the rewarded unit (the reload after the next close) fill at once.
inline void NextRewardedLoadFillsAtOnce(engine::sdk::ads::AdsSimulator& ads) {
    ads.runtime().outcomes().Queue(kRewardedUnit, engine::sdk::LoadOutcome::Fill(engine::sdk::Delay::Now()));
}

// How many rewards of the rewarded unit the ads layer has taken in (one per earned show).
inline int RewardsEarned(const engine::LogCapture& log) {
    return log.Count("AdsManager------: Admob_Rewarded " + kRewardedUnit + " claimed");
}

}  // namespace testing_support
