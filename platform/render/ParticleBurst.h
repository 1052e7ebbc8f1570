#pragma once

namespace engine {

// An emission burst: count particles at time seconds into each cycle of the system, repeated cycles times
// (0 repeats until the cycle ends) every repeatInterval seconds.
struct ParticleBurst {
    float time = 0;
    int count = 30;
    int cycles = 1;
    float repeatInterval = 0.01f;
};

}  // namespace engine
