#pragma once

#include "game/city/MissionManager.h"

// The time trial: take the level's checkpoints in order, then its end point, before the countdown runs out.
class MissionCheckPointManager : public MissionManager {
  protected:
    void Start() override;
    MissionType Type() const override { return MissionType::Rada; }
};
