#pragma once

#include <cstddef>

namespace reader_mutation {

// Counts the bytes this program holds through operator new (AllocationMeter.cpp replaces it), so a test
// can see the most a reader held at once while reading one input.
class AllocationMeter {
  public:
    // Bytes held now.
    static std::size_t Current();
    // Starts a measurement: the peak is set back to what is held now.
    static void ResetPeak();
    // The most held at once since ResetPeak.
    static std::size_t Peak();
};

}  // namespace reader_mutation
