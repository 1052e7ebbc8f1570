#pragma once

namespace engine {

// The gearbox as the dashboard shows it.
struct GearState {
    bool neutral = true;        // in neutral (engine off, or standing with no pedal pressed)
    bool changingGear = false;  // between two gears (no drive for a moment)
    int direction = 1;          // 1 forward, -1 reverse
    int currentGear = 1;        // 1 up to the gear count while going forward
};

}  // namespace engine
