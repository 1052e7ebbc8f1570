#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/app/Random.h"

// Seeded damage to stored bytes: bit flips, changed, cut, repeated and inserted bytes, and tokens that
// readers meet at their edges (counts near the limits, extreme numbers, bad UTF-8). The same seed gives the
// same damage on every platform, so a failing case is reproduced from its seed.
class Mutator {
  public:
    // A mutator whose choices follow seed; dictionary holds tokens worth inserting for the format at hand.
    Mutator(std::uint64_t seed, std::vector<std::string> dictionary);

    // A copy of input with one to four edits, never longer than four times input plus a kilobyte.
    std::string Mutate(const std::string& input);
    // A number in [0, bound).
    int Below(int bound) { return random_.Range(0, bound); }

  private:
    std::size_t Position(std::size_t size) {
        return size == 0 ? 0 : static_cast<std::size_t>(random_.Range(0, static_cast<int>(size)));
    }
    void EditOnce(std::string& bytes, std::size_t limit);

    engine::Random random_;
    std::vector<std::string> dictionary_;
};
