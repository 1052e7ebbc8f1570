#pragma once

#include <string>
#include <vector>

#include "platform/engine/Event.h"

namespace engine {

// What one graphics quality level asks of the renderer.
struct QualityLevel {
    std::string name;
    float renderScale = 1;       // fraction of the screen resolution the 3D picture is drawn at
    float shadowDistance = 50;   // world units of the camera's near view that get shadows; 0 turns them off
    int antiAliasing = 0;        // samples: 0, 2, 4 or 8
    bool postProcessing = true;  // whether volumes are applied at all
    int shadowResolution = 0;    // pixels along each side of the shadow map
    bool softShadows = false;    // shadow edges filtered over two texels rather than one
};

// The graphics quality levels and the one in use. The game's settings store the level as an index 1..4
// (Low, Medium, High, VeryHigh); index 0 is the lowest level, kept for completeness.
class QualitySettings {
  public:
    // The levels, lowest first.
    static const std::vector<QualityLevel>& levels();
    static std::vector<std::string> names();
    // Index of the level in use (2, Medium, until set).
    static int GetQualityLevel();
    // Switches level; an index outside the list is clamped to it, with a warning.
    static void SetQualityLevel(int index);
    // The level in use.
    static const QualityLevel& current();
    // Raised with the new index after every change.
    static Event<int>& levelChanged();
    // Back to the default levels and level 2 (tests).
    static void Reset();
};

}  // namespace engine
