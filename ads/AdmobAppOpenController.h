#pragma once

#include <string>

#include "ads/AdsPlacementBase.h"
#include "ads/FullScreenAdSlot.h"

namespace Korvath::Base::Ads {

// An app-open placement: a full-screen ad shown when the player comes back to the game; after it closes
// the loading overlay fills for a second while the next one loads.
class AdmobAppOpenController : public AdsPlacementBase {
  public:
    bool IsAdsReady() override;
    // The network and kind this placement reports.
    AdsNetworks GetAdsNetworks() override { return AdsNetworks::Admob; }
    AdsType GetAdsType() override { return AdsType::AppOpen; }
    // Loads a new ad unless one can be shown already.
    void LoadAds() override;
    // Shows the ad when one is ready, else starts a load.
    void ShowAds(std::string showPosition) override;
    // A failed show gives up the ad and loads another.
    void OnAdsShowFailed(std::string message) override;

  private:
    FullScreenAdSlot slot_{FullScreenAdSlot::Ad::Format::AppOpen};
};

}  // namespace Korvath::Base::Ads
