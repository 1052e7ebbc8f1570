#pragma once

#include <vector>

#include "game/data/Achievement.h"

// The daily achievements, one row each.
struct DailyAchievementData {
    std::vector<Achievement> achievements;  // the achievements
};
