#pragma once

#include <filesystem>
#include <optional>

#include "platform/sdk/ads/AdsSimulator.h"
#include "platform/sdk/analytics/AnalyticsSimulator.h"
#include "platform/sdk/attribution/AttributionSimulator.h"
#include "platform/sdk/nativead/NativeAdPlugin.h"

namespace engine {
class Engine;
}

// Every SDK the game talks to, as the stand-ins a desktop run installs at launch: the mobile-ads SDK with
// its consent step, the native-ad plug-in, analytics with remote configuration, attribution, and the store
// review, vibration and social SDKs (fresh for the launch). They play the default profile unless the data
// folder steers them (ads_profile.json, ads_consent.json, remote_config.json, attribution_dev_key.txt; see
// the README). Make it right after the engine and drop it before the engine.
class SdkStandIns {
  public:
    // Installs them for the engine, steered by the files of dataFolder.
    SdkStandIns(engine::Engine& engine, const std::filesystem::path& dataFolder);
    ~SdkStandIns();
    SdkStandIns(const SdkStandIns&) = delete;
    SdkStandIns& operator=(const SdkStandIns&) = delete;

    // Waits until every SDK thread is idle, so what was due in the last frame has been delivered.
    void Settle();

    // The stand-ins, for steering and reading.
    engine::sdk::ads::AdsRuntime& ads() { return ads_->runtime(); }
    engine::sdk::nativead::PluginRuntime& plugin() { return plugin_->runtime(); }
    engine::sdk::analytics::AnalyticsRuntime& analytics() { return analytics_->runtime(); }
    engine::sdk::attribution::AttributionRuntime& attribution() { return attribution_->runtime(); }

  private:
    std::optional<engine::sdk::ads::AdsSimulator> ads_;
    std::optional<engine::sdk::nativead::NativeAdPlugin> plugin_;
    std::optional<engine::sdk::analytics::AnalyticsSimulator> analytics_;
    std::optional<engine::sdk::attribution::AttributionSimulator> attribution_;
};
