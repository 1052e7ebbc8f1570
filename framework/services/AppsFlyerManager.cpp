/*
 * Starts the attribution SDK from a routine and hands events and revenue records to it. Init runs
 * DoInit, which calls BringUpSdk between two short waits; BringUpSdk takes the settings asset and
 * the resolved key, configures the SDK and then starts it. The logging methods pass their
 * arguments straight on, and the conversion callbacks only write to the SDK's log.
 */
#include "framework/services/AppsFlyerManager.h"

#include "framework/services/AppsFlyerSettings.h"
#include "platform/engine/Log.h"
#include "platform/sdk/attribution/AttributionSdk.h"

namespace Korvath::Base::AppsFlyer {

namespace sdk = engine::sdk::attribution;

namespace {
constexpr int kTrackingAuthorizationWaitSeconds = 60;
}

// The deleter does nothing because the pointer refers to this very object; a normal deleter would
// delete the manager a second time while its members are being destroyed.
AppsFlyerManager::AppsFlyerManager()
    : listenerLease_(static_cast<sdk::ConversionDataListener*>(this), [](sdk::ConversionDataListener*) {}) {}

engine::Routine AppsFlyerManager::DoInit() {
    co_await engine::WaitForSeconds{0.1f};
    BringUpSdk();
    co_await engine::WaitForSeconds{0.1f};
}

void AppsFlyerManager::BringUpSdk() {
    const AppsFlyerSettings* settings = AppsFlyerSettings::Instance();
    // A failed load is not cached, so a later Init looks for the asset again.
    if (!settings) {
        engine::Log::Error("Attribution is off for this run: no attribution settings asset");
        return;
    }
    const std::string devKey = settings->ResolveDevKey();
    if (devKey.empty()) {
        engine::Log::Warning(
            std::string("Attribution is off for this run: no developer key (set the variable ") +
            AppsFlyerSettings::kDevKeyVariable + " or the file " + AppsFlyerSettings::kDevKeyFileName +
            " in the data folder)");
        return;
    }
    // The wait limit and debug flag are set before InitSdk and StartSdk, so they are in place when
    // the SDK starts.
    sdk::AttributionSdk::WaitForTrackingAuthorization(kTrackingAuthorizationWaitSeconds);
    sdk::AttributionSdk::SetIsDebug(settings->isDebug);
    std::weak_ptr<sdk::ConversionDataListener> listener;
    // Without getConversionData the weak pointer stays empty, and InitSdk is still called with it.
    if (settings->getConversionData) listener = listenerLease_;
    sdk::AttributionSdk::InitSdk(devKey, settings->appID, listener);
    sdk::AttributionSdk::StartSdk();
}

void AppsFlyerManager::Init() {
    StartCoroutine(DoInit());
}

void AppsFlyerManager::LogEvent(const std::string& eventName, const sdk::StringMap& eventValues) {
    sdk::AttributionSdk::SendEvent(eventName, eventValues);
}

void AppsFlyerManager::LogImpression(const sdk::StringMap& impressionData) {
    LogEvent(kImpressionEvent, impressionData);
}

void AppsFlyerManager::LogRevenue(const std::string& monetization, sdk::MediationNetwork mediation,
                                  const std::string& currency, double revenue,
                                  const sdk::StringMap& additionalParams) {
    sdk::AttributionSdk::LogAdRevenue(sdk::AdRevenueData{monetization, mediation, currency, revenue},
                                      additionalParams);
}

void AppsFlyerManager::onConversionDataSuccess(const std::string& conversionData) {
    sdk::AttributionSdk::Log("didReceiveConversionData", conversionData);
}

void AppsFlyerManager::onConversionDataFail(const std::string& error) {
    sdk::AttributionSdk::Log("didReceiveConversionDataWithError", error);
}

void AppsFlyerManager::onAppOpenAttribution(const std::string& attributionData) {
    sdk::AttributionSdk::Log("onAppOpenAttribution", attributionData);
}

void AppsFlyerManager::onAppOpenAttributionFailure(const std::string& error) {
    sdk::AttributionSdk::Log("onAppOpenAttributionFailure", error);
}

}  // namespace Korvath::Base::AppsFlyer
