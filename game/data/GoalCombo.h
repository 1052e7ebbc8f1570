#pragma once

#include <vector>

#include "game/data/Goal.h"

// A daily goal set: the goals offered together for one period.
struct GoalCombo {
    int id = 0;               // the set's index
    std::vector<Goal> goals;  // the goals, one per row of the goals tab
};
