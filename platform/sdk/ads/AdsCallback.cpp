/*
 * Turns callback groups into names and back; parsing compares against the printing function's own
 * answers, so each spelling is written once and the two directions cannot drift apart.
 */
#include "AdsCallback.h"

namespace engine::sdk::ads {

namespace {
// The groups the parser tries. An enumerator left out here still prints its name, but
// ParseAdsCallback rejects that name.
constexpr AdsCallback kAll[] = {
    AdsCallback::Start,        AdsCallback::ConsentUpdate,  AdsCallback::ConsentForm,
    AdsCallback::AdInspector,  AdsCallback::FullScreenLoad, AdsCallback::FullScreenEvent,
    AdsCallback::Reward,       AdsCallback::BannerEvent,    AdsCallback::OverlayLoad,
    AdsCallback::OverlayEvent, AdsCallback::NativeLoader,   AdsCallback::NativeAdPaid,
};
}

const char* AdsCallbackName(AdsCallback c) {
    switch (c) {
        case AdsCallback::Start:
            return "Start";
        case AdsCallback::ConsentUpdate:
            return "ConsentUpdate";
        case AdsCallback::ConsentForm:
            return "ConsentForm";
        case AdsCallback::AdInspector:
            return "AdInspector";
        case AdsCallback::FullScreenLoad:
            return "FullScreenLoad";
        case AdsCallback::FullScreenEvent:
            return "FullScreenEvent";
        case AdsCallback::Reward:
            return "Reward";
        case AdsCallback::BannerEvent:
            return "BannerEvent";
        case AdsCallback::OverlayLoad:
            return "OverlayLoad";
        case AdsCallback::OverlayEvent:
            return "OverlayEvent";
        case AdsCallback::NativeLoader:
            return "NativeLoader";
        case AdsCallback::NativeAdPaid:
            return "NativeAdPaid";
    }
    // Reached for a value outside the enumerators, such as an integer cast to AdsCallback.
    return "Start";
}

// Matches exactly, including case: "Reward" is found, "reward" is not. When nothing matches, out
// keeps what the caller had in it.
bool ParseAdsCallback(const std::string& name, AdsCallback& out) {
    for (AdsCallback c : kAll) {
        if (name == AdsCallbackName(c)) {
            out = c;
            return true;
        }
    }
    return false;
}

}  // namespace engine::sdk::ads
