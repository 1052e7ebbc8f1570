#pragma once

#include <string>

namespace engine::sdk::ads {

// The groups of callbacks whose thread tests and players can choose.
enum class AdsCallback {
    Start,            // the SDK start's completion
    ConsentUpdate,    // the consent-information update
    ConsentForm,      // the consent form's result
    AdInspector,      // the ad inspector closing
    FullScreenLoad,   // load results of app-open, interstitial and rewarded ads
    FullScreenEvent,  // clicked, paid, impression, opened, closed, failed of those ads
    Reward,           // a rewarded ad's reward
    BannerEvent,      // a banner view's loaded, failed, clicked, paid, impression
    OverlayLoad,      // the native overlay's load result
    OverlayEvent,     // the native overlay's clicked, paid, impression, opened, closed
    NativeLoader,     // the native-ad loader's loaded, failed, impression, clicked, closed
    NativeAdPaid,     // a native ad's paid event
};

// Printable name, as the profile file writes it ("FullScreenLoad", ...).
const char* AdsCallbackName(AdsCallback c);
// The callback group of a name; false when unknown.
bool ParseAdsCallback(const std::string& name, AdsCallback& out);

}  // namespace engine::sdk::ads
