/*
 * Passes SDK calls on to the runtime installed at that moment. A forwarded call looks the runtime
 * up anew, so installing or removing one takes effect at the next call. Nothing is queued: a call
 * made while none is installed is dropped, not replayed later.
 */
#include "AttributionSdk.h"

#include "AttributionRuntime.h"
#include "platform/engine/Log.h"

namespace engine::sdk::attribution {

void AttributionSdk::WaitForTrackingAuthorization(int timeoutSeconds) {
    if (auto rt = AttributionRuntime::Current()) rt->WaitForTrackingAuthorization(timeoutSeconds);
}

void AttributionSdk::SetIsDebug(bool debug) {
    if (auto rt = AttributionRuntime::Current()) rt->SetIsDebug(debug);
}

void AttributionSdk::InitSdk(const std::string& devKey, const std::string& appId,
                             std::weak_ptr<ConversionDataListener> listener) {
    if (auto rt = AttributionRuntime::Current()) rt->InitSdk(devKey, appId, std::move(listener));
}

void AttributionSdk::StartSdk() {
    if (auto rt = AttributionRuntime::Current()) rt->StartSdk();
}

void AttributionSdk::SendEvent(const std::string& eventName, const StringMap& eventValues) {
    if (auto rt = AttributionRuntime::Current()) rt->SendEvent(eventName, eventValues);
}

void AttributionSdk::LogAdRevenue(const AdRevenueData& data, const StringMap& additionalParameters) {
    if (auto rt = AttributionRuntime::Current()) rt->LogAdRevenue(data, additionalParameters);
}

// Needs no runtime: the line goes straight to the engine log, whatever the debug flag says.
void AttributionSdk::Log(const std::string& tag, const std::string& text) {
    engine::Log::Info("[Attribution] " + tag + ": " + text);
}

}  // namespace engine::sdk::attribution
