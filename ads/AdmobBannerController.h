#pragma once

#include <memory>
#include <string>

#include "ads/AdsPlacementBase.h"
#include "platform/sdk/ads/BannerView.h"

namespace Korvath::Base::Ads {

// A banner placement: the SDK's view over the game, created and loaded hidden so that a show only makes it
// visible; a hide destroys the view and loads a fresh one at once. Every view event is handed to the main
// thread, and a result of an earlier view never acts on the current one.
class AdmobBannerController : public AdsPlacementBase {
  public:
    // Whether a view exists.
    bool IsAdsReady() override { return _bannerView != nullptr; }
    // The network and kind this placement reports.
    AdsNetworks GetAdsNetworks() override { return AdsNetworks::Admob; }
    AdsType GetAdsType() override { return AdsType::Banner; }
    // Replaces the view by a new one and loads it hidden.
    void LoadAds() override;
    // Makes the loaded view visible, else starts a load.
    void ShowAds(std::string showPosition) override;
    // Hides and destroys a visible view, then loads a new one.
    void HideAds() override;
    // Runs just before the view is shown (the MREC places it there).
    virtual void PreShow() {}
    // Makes the view of this kind: fixed small or adaptive full-width banner, at the top or bottom.
    virtual void CreateBanner();
    // Destroys the view; an SDK error is logged and the view is kept.
    void BannerDestroy();

  protected:
    // Subscribes the view's handlers for the request id.
    void SubscribeView(const std::string& requestId);
    // The hide every banner kind shares: a shown view is hidden and destroyed (true); a view not showing
    // is logged and left (false).
    bool HideView();

    std::shared_ptr<engine::sdk::ads::BannerView> _bannerView;
};

}  // namespace Korvath::Base::Ads
