#pragma once

#include <functional>
#include <string>

#include "ads/AdsEnums.h"
#include "ads/Vector2Int.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace Korvath::Base::Ads {

// An ad network as the ads manager drives it: a component on the manager's object or below it, started
// once by the manager and then asked to load, show and hide placements by kind and order. A network's
// identity is what GetNetworkType answers.
class AdsNetworkBase : public engine::Component {
  public:
    // The network this component was set up as; nothing reads it (GetNetworkType is the identity).
    AdsNetworks networkType = AdsNetworks::None;

    // Starts the network; the manager runs it to its end.
    virtual engine::Routine DoInit() = 0;
    // Loads the interstitial (Interstitial or InterOpen) of an order.
    virtual void LoadInterstitial(AdsType interType, PlacementOrder order) = 0;
    // Shows it; OnClose runs after an ad that was really shown has closed.
    virtual void ShowInterstitial(AdsType interType, PlacementOrder order, std::string position,
                                  std::function<void()> OnClose) = 0;
    // Loads the rewarded ad of an order.
    virtual void LoadRewarded(PlacementOrder order) = 0;
    // Shows it; OnRewarded runs once the user has earned the reward.
    virtual void ShowRewarded(PlacementOrder order, std::string position,
                              std::function<void()> OnRewarded) = 0;
    // Loads the app-open ad of an order.
    virtual void LoadAppOpen(PlacementOrder order) = 0;
    // Shows it.
    virtual void ShowAppOpen(PlacementOrder order, std::string position) = 0;
    // Loads, shows and hides the banner of an order.
    virtual void LoadBanner(PlacementOrder order) = 0;
    virtual void ShowBanner(PlacementOrder order, std::string position) = 0;
    virtual void HideBanner(PlacementOrder order) = 0;
    // Loads the MREC (Mrec or MrecOpen) of an order.
    virtual void LoadMrec(AdsType mrecType, PlacementOrder order) = 0;
    // Shows it at an anchor plus an offset in density-independent units.
    virtual void ShowMrec(AdsType mrecType, PlacementOrder order, AdsPos mrecPosition, Vector2Int offset,
                          std::string position) = 0;
    // Hides it.
    virtual void HideMrec(AdsType mrecType, PlacementOrder order) = 0;
    // Hides every banner.
    virtual void HideAllBanner() = 0;
    // Hides every ordinary MREC (not the start-up ones).
    virtual void HideAllMrec() = 0;
    // The status of the placement of a kind and order.
    virtual AdsEvents GetAdsStatus(AdsType adsType, PlacementOrder order) = 0;
    // Which network this is.
    virtual AdsNetworks GetNetworkType() = 0;

    // The same as GetNetworkType.
    AdsNetworks NetWorkType() { return GetNetworkType(); }
};

}  // namespace Korvath::Base::Ads
