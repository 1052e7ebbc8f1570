#pragma once

#include <functional>
#include <string>

// A rewarded offer of the garage screens: one reward action, run at once when the player has bought the
// removal of ads ("RemoveAds" 1), otherwise when the rewarded ad that the ads manager shows under the
// position label is earned. The action runs at most once per offer, however often the ad's callbacks
// arrive; an ad that is not available grants nothing (the ads manager tells the player).
class RewardedOffer {
  public:
    RewardedOffer() = delete;

    // Starts the offer: true when the reward was granted at once, false when it waits for an ad.
    static bool Run(const std::string& label, std::function<void()> reward);
};
