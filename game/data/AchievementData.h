#pragma once

#include <string>

#include "game/data/GameEnums.h"
#include "game/data/UnlockPrice.h"

// A distance achievement: a reward for a lifetime distance driven.
struct AchievementData {
    int id = 0;                                // id kept in the save record's claim marks
    std::string name;                          // the name shown (the car's name for a car reward)
    std::string tier;                          // resource name of the tier badge picture
    RewardType rewardType = RewardType::None;  // Coin, Gem or Car
    std::string avatar;                        // resource name of the reward picture
    int value = 0;                             // coins, gems, or the car id for a car reward
    UnlockPrice unlockPrice;                   // its amount is the distance in km that reaches it
};
