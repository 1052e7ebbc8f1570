#pragma once

#include <vector>

#include "game/data/GoalCombo.h"

// The daily goal sets, offered one per period in turn.
struct DailyGoalData {
    std::vector<GoalCombo> goalCombos;  // the sets
};
