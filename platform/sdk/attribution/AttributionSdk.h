#pragma once

#include <memory>
#include <string>

#include "AttributionTypes.h"
#include "ConversionDataListener.h"

namespace engine::sdk::attribution {

// The attribution SDK's calls. Without an installed stand-in every call does nothing.
class AttributionSdk {
  public:
    // Holds data back until the user answers the tracking-authorisation request, for at most this long
    // (Apple devices only; elsewhere it is only noted).
    static void WaitForTrackingAuthorization(int timeoutSeconds);
    // The SDK's own debug output.
    static void SetIsDebug(bool debug);
    // Sets the app's developer key and app id, and the listener of conversion data (may be empty). The key
    // is a secret: the SDK never writes it to any log or record.
    static void InitSdk(const std::string& devKey, const std::string& appId,
                        std::weak_ptr<ConversionDataListener> listener);
    // Starts sending.
    static void StartSdk();
    // Sends an in-app event with its values.
    static void SendEvent(const std::string& eventName, const StringMap& eventValues);
    // Records the revenue of a paid ad impression.
    static void LogAdRevenue(const AdRevenueData& data, const StringMap& additionalParameters);
    // The SDK's own log facility: one information line "[Attribution] tag: text".
    static void Log(const std::string& tag, const std::string& text);
};

}  // namespace engine::sdk::attribution
