#pragma once

#include <functional>
#include <optional>

#include "ConsentTypes.h"

namespace engine::sdk::ads {

// The consent component's information: the update of the user's consent status, the status itself (kept
// between runs in the data folder) and whether ads may be requested.
class ConsentInformation {
  public:
    // Fetches the consent information; the callback gets an error or none, on an SDK thread. The status is
    // updated before the callback runs.
    static void Update(const ConsentRequestParameters& parameters,
                       std::function<void(std::optional<FormError>)> onUpdated);
    // The status as known now (Unknown until a first update, unless stored by an earlier run).
    static ConsentStatus GetConsentStatus();
    // True for NotRequired and Obtained.
    static bool CanRequestAds();
    // Forgets the stored consent (status Unknown).
    static void Reset();
};

}  // namespace engine::sdk::ads
