#pragma once

#include "ads/AdmobInterstitialController.h"

namespace Korvath::Base::Ads {

// The start-up interstitial: retries with the short delays, and after its close it only reports Close:
// no overlay, no close action and no reload.
class AdmobInterstitialOpenController : public AdmobInterstitialController {
  public:
    // The kind this placement reports.
    AdsType GetAdsType() override { return AdsType::InterOpen; }
    // Reports Close and stays without an ad.
    void OnInterClosed() override;
};

}  // namespace Korvath::Base::Ads
