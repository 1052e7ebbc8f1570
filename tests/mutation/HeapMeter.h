#pragma once

#include <cstddef>

// Counts the bytes held through operator new in this test program, and the most held at once since the
// last Reset: the bar a reader's memory is measured against.
class HeapMeter {
  public:
    // Starts a new measurement from what is held now.
    static void Reset();
    // The most held at once since Reset, beyond what was held at Reset.
    static std::size_t PeakSinceReset();
};
