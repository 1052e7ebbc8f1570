#pragma once

#include "game/city/CollectItem.h"
#include "game/data/GameEnums.h"
#include "platform/engine/Handle.h"

namespace engine {
class ParticleSystem;
}

// A mission marker in the streets: driving through it offers its challenge, then it cools down like any
// pick-up. The marker of a suggested mission comes back one second after it is taken.
class MissionPoint : public CollectItem {
  public:
    MissionType missionType = MissionType::None;        // the challenge it offers
    engine::Handle<engine::ParticleSystem> cirlceGlow;  // glows while the marker is available
    bool isSuggestMission = false;                      // the marker may be a suggested mission's target

    // Switches the marker off and opens the offer of its challenge; no pick-up effect.
    void CollectedAction() override;
    // Cooling: the base look and countdown, the glow off, counted in GameManager.missionCollected.
    void Off() override;
    // Available: the base look, the glow on, the count down by one.
    void On() override;

  protected:
    void Start() override;
};
