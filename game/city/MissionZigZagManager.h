#pragma once

#include "game/city/MissionManager.h"

// The zig-zag course: weave through the level's gates to its finish before the countdown runs out.
class MissionZigZagManager : public MissionManager {
  protected:
    void Start() override;
    MissionType Type() const override { return MissionType::ZigZag; }
};
