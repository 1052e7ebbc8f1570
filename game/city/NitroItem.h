#pragma once

#include "game/city/CollectItem.h"

// A nitro refill: adds kNitro to the player car's nitro reserve.
class NitroItem : public CollectItem {
  public:
    // Nitro one pick-up adds (no cap here; the car clamps its own reserve).
    static constexpr float kNitro = 10;

    // The effect and cool-down, then the nitro.
    void CollectedAction() override;
};
