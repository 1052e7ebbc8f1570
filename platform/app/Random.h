#pragma once

#include <cstdint>

namespace engine {

// Seeded pseudo-random numbers. Every random choice of the game goes through the shared generator so a
// test can fix the seed and get the same run every time. The sequence for a seed is the same on every
// platform and build (the generator and its mappings are our own, not the standard library's).
class Random {
  public:
    // A generator started from seed.
    explicit Random(std::uint64_t seed = 0) { Seed(seed); }

    // Restarts the sequence from seed.
    void Seed(std::uint64_t seed);
    // The next raw 64-bit value.
    std::uint64_t NextBits();
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    float Value();

    // The generator game code draws from.
    static Random& Shared();
    // Reseeds the shared generator (tests, replays).
    static void SeedShared(std::uint64_t seed) { Shared().Seed(seed); }

  private:
    std::uint64_t state_[4] = {};
};

}  // namespace engine
