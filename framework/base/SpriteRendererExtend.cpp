/*
 * Changes a sprite's drawn size after leaving simple drawing, in which the size would have no
 * effect; setting both sides forces sliced drawing, while setting one side accepts sliced or
 * tiled.
 */
#include "framework/base/SpriteRendererExtend.h"

#include "platform/render/SpriteRenderer.h"

using engine::SpriteDrawMode;

namespace {

// Sliced and tiled renderers keep their mode.
void TiledUnlessStretched(engine::SpriteRenderer& renderer) {
    if (renderer.drawMode() == SpriteDrawMode::Simple) renderer.SetDrawMode(SpriteDrawMode::Tiled);
}

}  // namespace

void SpriteRendererExtend::SetSize(engine::SpriteRenderer& renderer, engine::Vector2 size) {
    if (renderer.drawMode() != SpriteDrawMode::Sliced) renderer.SetDrawMode(SpriteDrawMode::Sliced);
    renderer.SetSize(size);
}

void SpriteRendererExtend::SetSize(engine::SpriteRenderer& renderer, float x, float y) {
    SetSize(renderer, engine::Vector2(x, y));
}

void SpriteRendererExtend::SetSizeX(engine::SpriteRenderer& renderer, float x) {
    TiledUnlessStretched(renderer);
    // The height is read after the mode switch and written back unchanged.
    renderer.SetSize({x, renderer.size().y});
}

void SpriteRendererExtend::SetSizeY(engine::SpriteRenderer& renderer, float y) {
    TiledUnlessStretched(renderer);
    renderer.SetSize({renderer.size().x, y});
}
