#pragma once

#include <functional>
#include <string>

// A rewarded offer of the garage screens: one reward action, run at once when the player has bought the
// removal of ads ("RemoveAds" 1), otherwise when a rewarded ad shown under the position label grants it.
// The action runs at most once per offer, however often the ad's callbacks arrive.
class RewardedOffer {
  public:
    RewardedOffer() = delete;

    // Starts the offer; false when nothing was granted or asked for (no ad service).
    static bool Run(const std::string& label, std::function<void()> reward);
};
