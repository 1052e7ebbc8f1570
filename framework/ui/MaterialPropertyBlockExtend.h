#pragma once

#include <string>

#include "platform/engine/Color.h"

namespace engine {
class Renderer;
}

// Colour tweens through a renderer's own property block, so the shared material (and every other renderer
// drawing with it) is left alone.
class MaterialPropertyBlockExtend {
  public:
    // Tweens the colour property colorName of target from fromColor to toColor over duration seconds of
    // game time, applying the block at every step.
    static void DOColorBlock(engine::Renderer* target, const std::string& colorName, engine::Color fromColor,
                             engine::Color toColor, float duration);
};
