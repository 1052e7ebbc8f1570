#pragma once

namespace Korvath::Base::Ads {

// The ads manager's tunable values. The start-up copies every field to and from the remote configuration
// under a key equal to the field's name, so the names are part of the remote contract.
struct AdsConfigs {
    // Exchanged with the remote configuration only; no ad behaviour depends on it.
    bool adInterOnComplete = true;
    // Exchanged with the remote configuration only; no ad behaviour depends on it.
    bool adInterOnStart = true;
    // Seconds that must pass after a full-screen ad before the next interstitial or app-open ad.
    float timePlayToShowAds = 20;
    // The in-canvas native ad is used.
    bool isUseAdNative = true;
    // Height of the in-canvas native banner.
    float adNativeBannerHeight = 140;
    // Seconds between reloads of the in-canvas native ad.
    float adNativeTimeReload = 15;
    // Seconds of game time a load may take before it counts as failed.
    float adLoadTimeOut = 5;
    // The plug-in video ad's initial delay before its countdown, in seconds.
    float nativeVideoCountdownTimerDuration = 5;
    // The plug-in video ad's countdown length, in seconds.
    float nativeVideoDelayBeforeCountdown = 5;
    // Seconds before the plug-in video ad's close button can be pressed.
    float nativeVideoCloseClickableDelay = 2;
    // Seconds between reloads of the plug-in native banner.
    float nativeBannerTimeReload = 15;
};

}  // namespace Korvath::Base::Ads
