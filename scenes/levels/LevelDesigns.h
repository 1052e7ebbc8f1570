#pragma once

#include <string>
#include <vector>

#include "scenes/levels/LevelDesign.h"

// The 70 challenge levels on the city's streets: 10 bank chases, 10 deliveries, 10 time trials, 30 ramp
// courses and 10 zig-zag courses. scenes/README.md explains how each kind is laid out and timed.
class LevelDesigns {
  public:
    LevelDesigns() = delete;

    // The number of levels of a kind.
    static int Count(LevelKind kind);
    // Level index of a kind (0-based).
    static LevelDesign Design(LevelKind kind, int index);
    // The catalogue's resource name of a level: "Levels/<Kind>/<Kind>_Level_<nn>".
    static std::string ResourceName(LevelKind kind, int index);
    // Reads a resource name back; false for a name that is not one of the 70.
    static bool Parse(const std::string& name, LevelKind& kind, int& index);
};
