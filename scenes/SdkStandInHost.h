#pragma once

#include <optional>

#include "platform/engine/Component.h"
#include "platform/sdk/ads/AdsSimulator.h"
#include "platform/sdk/analytics/AnalyticsSimulator.h"
#include "platform/sdk/attribution/AttributionSimulator.h"
#include "platform/sdk/nativead/NativeAdPlugin.h"

// Installs the SDK stand-ins (mobile ads, the native-ad plug-in, analytics, attribution) while its object
// lives, playing the data folder's "ads_profile.json" when there is one: what a desktop run of the ads demo
// talks to in place of the real SDKs.
class SdkStandInHost : public engine::Component {
  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    std::optional<engine::sdk::ads::AdsSimulator> ads_;
    std::optional<engine::sdk::nativead::NativeAdPlugin> plugin_;
    std::optional<engine::sdk::analytics::AnalyticsSimulator> analytics_;
    std::optional<engine::sdk::attribution::AttributionSimulator> attribution_;
};
