#pragma once

#include <vector>

#include "game/data/AchievementData.h"

// The distance achievements, in the order in which they are pursued.
struct AchievementDatas {
    std::vector<AchievementData> achievementData;  // the achievements
};
