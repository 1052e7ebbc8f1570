#pragma once

#include <functional>
#include <string>

#include "ads/AdsPlacementBase.h"
#include "ads/FullScreenAdSlot.h"

namespace Korvath::Base::Ads {

// A rewarded placement: the caller's reward action runs once, a second after the SDK reports the reward
// earned (behind the loading overlay), whether or not the ad has closed by then; an ad closed without the
// reward never runs it.
class AdmobRewardedController : public AdsPlacementBase {
  public:
    bool IsAdsReady() override;
    // The network and kind this placement reports.
    AdsNetworks GetAdsNetworks() override { return AdsNetworks::Admob; }
    AdsType GetAdsType() override { return AdsType::Rewarded; }
    // Loads a new ad unless one can be shown already.
    void LoadAds() override;
    // Shows the ad with the reward action when one is ready, else starts a load.
    void ShowAds(std::string showPosition, std::function<void()> onRewarded);
    // A failed show gives up the ad and loads another.
    void OnAdsShowFailed(std::string message) override;

  private:
    void OnRewardEarned(const std::optional<engine::sdk::ads::Reward>& reward,
                        std::shared_ptr<OwedAction> owed);

    FullScreenAdSlot slot_{FullScreenAdSlot::Ad::Format::Rewarded};
};

}  // namespace Korvath::Base::Ads
