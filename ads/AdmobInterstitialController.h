#pragma once

#include <functional>
#include <string>

#include "ads/AdsPlacementBase.h"
#include "ads/FullScreenAdSlot.h"

namespace Korvath::Base::Ads {

// An interstitial placement: one full-screen ad loaded per request and shown with the caller's close
// action, which runs once the loading overlay has filled for a second after the ad closed, while the next
// interstitial already loads.
class AdmobInterstitialController : public AdsPlacementBase {
  public:
    // The close action of the latest show request.
    std::function<void()> OnClose;

    bool IsAdsReady() override;
    // The network and kind this placement reports.
    AdsNetworks GetAdsNetworks() override { return AdsNetworks::Admob; }
    AdsType GetAdsType() override { return AdsType::Interstitial; }
    // Loads a new ad unless one can be shown already.
    void LoadAds() override;
    // Shows the ad when one is ready, else starts a load; OnClose replaces the previous close action.
    void ShowAds(std::string showPosition, std::function<void()> onClose);
    // A failed show gives up the ad and loads another, so the placement never stays stuck.
    void OnAdsShowFailed(std::string message) override;
    // The ad closed: the close action after the overlay's second, and a new load at once.
    virtual void OnInterClosed();

  protected:
    FullScreenAdSlot slot_{FullScreenAdSlot::Ad::Format::Interstitial};
};

}  // namespace Korvath::Base::Ads
