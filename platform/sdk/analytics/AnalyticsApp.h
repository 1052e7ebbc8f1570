#pragma once

#include "AnalyticsTypes.h"
#include "Task.h"

namespace engine::sdk::analytics {

// The SDK's application object: the check that its services can run on this device.
class AnalyticsApp {
  public:
    // Checks (and where it can, fixes) what the SDK needs on the device. Without an installed stand-in the
    // SDK is missing and the answer is UnavailableMissing.
    static Task<DependencyStatus> CheckAndFixDependenciesAsync();
};

}  // namespace engine::sdk::analytics
