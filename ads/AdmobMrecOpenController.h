#pragma once

#include "ads/AdmobMrecController.h"

namespace Korvath::Base::Ads {

// The start-up MREC of the brand screen: retries with the short delays, and a hide leaves it at Close
// without a view and without a new load.
class AdmobMrecOpenController : public AdmobMrecController {
  public:
    // The kind this placement reports.
    AdsType GetAdsType() override { return AdsType::MrecOpen; }
    // Hides and destroys a visible view; reports Close only.
    void HideAds() override;
};

}  // namespace Korvath::Base::Ads
