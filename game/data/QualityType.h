#pragma once

#include <algorithm>

// The graphics quality choices of the settings screen; the number is the engine's quality-level index.
enum class QualityType { None = 0, Low = 1, Medium = 2, High = 3, VeryHigh = 4 };

// The stored "Quality" as a choice of the screen: a value outside Low..VeryHigh (a damaged preference)
// is taken as the nearest choice, so it names a button and a level that exist.
inline QualityType QualityChoice(int stored) {
    return static_cast<QualityType>(
        std::clamp(stored, static_cast<int>(QualityType::Low), static_cast<int>(QualityType::VeryHigh)));
}
