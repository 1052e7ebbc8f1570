#pragma once

#include "platform/engine/Vector2.h"

namespace engine {
class SpriteRenderer;
}

// Size shortcuts for sprite renderers, switching the draw mode so the size takes effect.
class SpriteRendererExtend {
  public:
    // Sets the drawn size, switching to sliced drawing unless already sliced.
    static void SetSize(engine::SpriteRenderer& renderer, engine::Vector2 size);
    static void SetSize(engine::SpriteRenderer& renderer, float x, float y);
    // Sets the width or the height, switching simple drawing to tiled.
    static void SetSizeX(engine::SpriteRenderer& renderer, float x);
    static void SetSizeY(engine::SpriteRenderer& renderer, float y);
};
