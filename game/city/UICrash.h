#pragma once

#include "platform/engine/Component.h"

// The crash popup of a broken car (an animated panel on the same object): repair for coins or for a
// rewarded ad, or close and stay broken.
class UICrash : public engine::Component {
  public:
    int coin = 300;  // the repair price in coins

    // Shows the popup.
    void Init();
    // Repairs for coin coins, once per opening; without enough coins nothing happens.
    void ClickCoin();
    // Repairs after a rewarded ad (at once with "RemoveAds" 1), once per opening.
    void ClickAds();
    // Closes the popup; the car stays broken.
    void ClickX();
    // Hides the popup.
    void Close();
    // Repairs the player car: health 100, respawned in place, the low-health looks off.
    void FixCar();

    // The crash popup's analytics value of the running challenge ("main_city" in free roam).
    static std::string MissionValue();

  private:
    void AdRepair(int opening);
    // Claims the repair of an opening: false when that opening has had its repair, by coins or by ad.
    bool TakeRepair(int opening);
    int opening_ = 0;   // counts the popup's openings
    int repaired_ = 0;  // the opening whose repair was made
};
