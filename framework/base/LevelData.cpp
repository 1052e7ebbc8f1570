/*
 * Works out a level's price in points; LevelUp subtracts it before raising the level that sets it.
 */
#include "framework/base/LevelData.h"

#include <cmath>

float LevelData::processComplete() const {
    int steps = processStep * level();
    return static_cast<float>(processBase) + std::floor(processScale * static_cast<float>(steps));
}

void LevelData::LevelUp() {
    if (!isLevelUp()) return;
    _process -= processComplete();
    _level = level() + 1;
}
