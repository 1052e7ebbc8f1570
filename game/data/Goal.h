#pragma once

#include "game/data/GameEnums.h"
#include "game/data/Gift.h"

// One goal of a daily goal set.
struct Goal {
    GoalType goalType = GoalType::UpgradeCar;     // the counted action
    MissionType missionType = MissionType::None;  // the mission kind, for PlayMission goals
    float condition = 0;                          // the amount to reach
    Gift gift;                                    // the reward, coins or gems
};
