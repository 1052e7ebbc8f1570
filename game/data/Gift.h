#pragma once

#include "game/data/GameEnums.h"

// A reward: what it pays and how much.
struct Gift {
    RewardType rewardType = RewardType::None;  // what is paid
    int reward = 0;                            // the amount (or the id of a car or skin)
};
