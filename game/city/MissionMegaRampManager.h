#pragma once

#include "game/city/MissionManager.h"

// The mega ramp course: jump the level's ramp and reach its finish point. It has no countdown.
class MissionMegaRampManager : public MissionManager {
  protected:
    void Start() override;
    // The course never starts a countdown, so there is nothing to stop.
    void OnDisable() override {}
    MissionType Type() const override { return MissionType::MegaRamp; }
};
