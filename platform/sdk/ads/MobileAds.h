#pragma once

#include <functional>
#include <optional>

#include "AdTypes.h"

namespace engine::sdk::ads {

// The mobile-ads SDK's global calls: start, request configuration, the thread of ad events, the pause on
// background, the ad inspector and the device scale.
class MobileAds {
  public:
    // Starts the SDK; the completion gets the adapters' status, or none when the start failed. It arrives on
    // an SDK thread.
    static void Initialize(std::function<void(std::optional<InitializationStatus>)> onComplete);
    // Settings for every later request (test devices).
    static void SetRequestConfiguration(const RequestConfiguration& configuration);
    // On: load results and ad events arrive on the main thread (after a successful start).
    static void SetRaiseAdEventsOnMainThread(bool on);
    // On: the application pauses while in the background (the iOS switch; recorded only).
    static void SetAppPauseOnBackground(bool on);
    // Opens the ad inspector; the callback gets an error when it could not open.
    static void OpenAdInspector(std::function<void(std::optional<AdError>)> onClosed);
    // Pixels per density-independent unit.
    static float GetDeviceScale();
    // The anchored adaptive banner size for the current orientation at a width (AdSize::kFullWidth: the
    // whole screen).
    static AdSize GetAnchoredAdaptiveBannerSize(int widthDp);
};

}  // namespace engine::sdk::ads
