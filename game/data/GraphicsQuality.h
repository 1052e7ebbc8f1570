#pragma once

#include <functional>

// Where the game hands its graphics quality level to the renderer. The level is applied through one
// replaceable function so the renderer's quality switch can be connected (and tests can watch it) without
// the game's data holder knowing the renderer.
class GraphicsQuality {
  public:
    // What applies a quality level (1 low to 4 very high).
    using Applier = std::function<void(int level)>;

    // Applies a level through the current applier.
    static void Apply(int level);
    // Replaces the applier; an empty one restores the default.
    static void SetApplier(Applier applier);
    // The level most recently applied, or 0 before the first.
    static int lastApplied();
};
