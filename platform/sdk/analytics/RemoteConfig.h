#pragma once

#include <optional>
#include <string>
#include <vector>

#include "AnalyticsTypes.h"
#include "ConfigValue.h"
#include "Task.h"
#include "platform/app/DateTime.h"

namespace engine::sdk::analytics {

// The SDK's remote configuration: defaults, fetch with a cache expiry, activation and typed reads. Without
// an installed stand-in every task fails with an SDK error and no key is known.
class RemoteConfig {
  public:
    // Installs defaults; may throw SdkException at once.
    static Task<NoResult> SetDefaultsAsync(const DefaultMap& defaults);
    // Fetches, accepting cached values younger than the expiry (0 forces a fresh fetch).
    static Task<NoResult> FetchAsync(double cacheExpirationSeconds);
    // Makes the fetched values the active ones; true when something new was activated.
    static Task<bool> ActivateAsync();
    // Every key with a default or an active value, sorted.
    static std::vector<std::string> Keys();
    // The value of a key, or nothing when it is neither a default nor active.
    static std::optional<ConfigValue> GetValue(const std::string& key);
    // How the latest fetch ended.
    static LastFetchStatus lastFetchStatus();
    // When the latest successful fetch from the server was made (local time).
    static DateTime fetchTime();
};

}  // namespace engine::sdk::analytics
