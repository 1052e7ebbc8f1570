#pragma once

#include <string>

#include "game/data/GameEnums.h"
#include "game/data/Gift.h"

// A daily achievement: a counted action whose target rises with each claim.
struct Achievement {
    int id = 0;                                                   // the row's id
    std::string avatar;                                           // resource name of the row's picture
    AchievementType achievementType = AchievementType::UseNitro;  // the counted action
    float condition = 0;                                          // the target at level 0
    Gift gift;                                                    // the gems paid at level 0
};
