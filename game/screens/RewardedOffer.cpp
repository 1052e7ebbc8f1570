/*
 * Wraps the reward in a one-shot closure, then either calls it on the spot or gives it to the ads
 * manager as the callback of the shown ad.
 */
#include "game/screens/RewardedOffer.h"

#include <memory>

#include "ads/AdsManager.h"
#include "game/data/PlayerPreb.h"

bool RewardedOffer::Run(const std::string& label, std::function<void()> reward) {
    auto once = std::make_shared<std::function<void()>>(std::move(reward));
    auto grant = [once] {
        if (!*once) return;
        // The shared slot is emptied before the action runs, so another call through a copy of
        // grant, even one made from inside the action, returns at the check above.
        auto action = std::move(*once);
        *once = nullptr;
        action();
    };
    if (PlayerPreb::RemoveAds() == 1) {
        grant();
        return true;
    }
    Korvath::Base::Ads::AdsManager::Instance()->ShowRewarded(Korvath::Base::Ads::PlacementOrder::One, label,
                                                             grant);
    return false;
}
