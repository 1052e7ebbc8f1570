#pragma once

#include <vector>

#include "game/data/Level.h"

// The levels of the five playable challenges, indexed by the player's level counter of each.
struct GameLevelData {
    std::vector<Level> radaLevel;      // checkpoint runs
    std::vector<Level> shipperLevel;   // delivery runs
    std::vector<Level> megaRampLevel;  // mega ramp courses
    std::vector<Level> zigzagLevel;    // zig-zag courses
    std::vector<Level> ropeBankLevel;  // bank-robbery chases
};
