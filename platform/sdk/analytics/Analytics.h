#pragma once

#include <string>
#include <vector>

#include "AnalyticsTypes.h"

namespace engine::sdk::analytics {

// The SDK's analytics calls, and its standard event and parameter names.
class Analytics {
  public:
    // Standard event: virtual currency earned, with kParameterValue and kParameterVirtualCurrencyName.
    static constexpr const char* kEventEarnVirtualCurrency = "earn_virtual_currency";
    // Standard event: virtual currency spent, with the same parameters.
    static constexpr const char* kEventSpendVirtualCurrency = "spend_virtual_currency";
    // Standard parameter: the amount (integer).
    static constexpr const char* kParameterValue = "value";
    // Standard parameter: the name of the virtual currency (text).
    static constexpr const char* kParameterVirtualCurrencyName = "virtual_currency_name";

    // Switches collection on or off; may throw SdkException.
    static void SetAnalyticsCollectionEnabled(bool enabled);
    // Sends an event without parameters.
    static void LogEvent(const std::string& name);
    // Sends an event with parameters.
    static void LogEvent(const std::string& name, std::vector<Parameter> parameters);
    // Sends the standard earned-currency event (value, currency name).
    static void LogEarnVirtualCurrency(std::int64_t value, const std::string& currencyName);
    // Sends the standard spent-currency event (value, currency name).
    static void LogSpendVirtualCurrency(std::int64_t value, const std::string& currencyName);
};

}  // namespace engine::sdk::analytics
