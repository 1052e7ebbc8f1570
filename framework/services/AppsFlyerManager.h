#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "framework/PersistentMonoSingleton.h"
#include "platform/engine/Routine.h"
#include "platform/sdk/attribution/AttributionTypes.h"
#include "platform/sdk/attribution/ConversionDataListener.h"

namespace Korvath::Base::AppsFlyer {

// Starts the install-attribution SDK with the keys of the settings asset and forwards attribution events
// and ad-revenue records to it. Nothing in the game reads attribution results: the conversion callbacks
// only log. Without the settings asset, or without a developer key, the SDK is not started and the game
// carries on without attribution. Main thread only.
class AppsFlyerManager : public Singleton::PersistentMonoSingleton<AppsFlyerManager>,
                         public engine::sdk::attribution::ConversionDataListener {
  public:
    static constexpr std::string_view kQualifiedTypeName = "Korvath::Base::AppsFlyer::AppsFlyerManager";
    // The event an ad impression is sent as.
    static constexpr const char* kImpressionEvent = "Ads_Impression";

    AppsFlyerManager();

    // Brings the SDK up between two waits of 0.1 s of game time; does not wait for any answer of the SDK.
    engine::Routine DoInit();
    // Starts DoInit as a routine on this object.
    void Init();
    // Sends an event with its values, unchanged.
    void LogEvent(const std::string& eventName, const engine::sdk::attribution::StringMap& eventValues);
    // Sends a paid ad impression as the event "Ads_Impression".
    void LogImpression(const engine::sdk::attribution::StringMap& impressionData);
    // Records the revenue of a paid ad impression with its additional parameters.
    void LogRevenue(const std::string& monetization, engine::sdk::attribution::MediationNetwork mediation,
                    const std::string& currency, double revenue,
                    const engine::sdk::attribution::StringMap& additionalParams);

    // Conversion callbacks of the SDK: each writes one line through the SDK's log.
    void onConversionDataSuccess(const std::string& conversionData) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& attributionData) override;
    void onAppOpenAttributionFailure(const std::string& error) override;

  private:
    void BringUpSdk();

    // Lends the SDK a reference to this listener that goes empty when this service is destroyed.
    std::shared_ptr<engine::sdk::attribution::ConversionDataListener> listenerLease_;
};

}  // namespace Korvath::Base::AppsFlyer
