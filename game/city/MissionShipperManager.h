#pragma once

#include "game/city/MissionManager.h"

// The taxi delivery: drive the passenger to the level's end point before the countdown runs out.
class MissionShipperManager : public MissionManager {
  protected:
    void Start() override;
    MissionType Type() const override { return MissionType::Shipper; }
};
