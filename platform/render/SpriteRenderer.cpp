/*
 * Keeps a sprite's drawn size in step with its draw mode and counts the copies a tiled one needs.
 */
#include "SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    if (drawMode_ == SpriteDrawMode::Simple) size_ = sprite_ ? sprite_->size() : Vector2{0, 0};
}

void SpriteRenderer::SetDrawMode(SpriteDrawMode mode) {
    // Must run before drawMode_ changes, since size() reads the sprite's own size only while the
    // mode is Simple.
    if (drawMode_ == SpriteDrawMode::Simple && mode != SpriteDrawMode::Simple) size_ = size();
    drawMode_ = mode;
}

Vector2 SpriteRenderer::size() const {
    if (drawMode_ == SpriteDrawMode::Simple) return sprite_ ? sprite_->size() : Vector2{0, 0};
    return size_;
}

Vector2 SpriteRenderer::TileCount() const {
    if (!sprite_ || drawMode_ != SpriteDrawMode::Tiled) return {1, 1};
    const auto& b = sprite_->border();
    float ppu = sprite_->pixelsPerUnit();
    // At 100 pixels per unit, a 100-pixel sprite with 10-pixel side borders has a 0.8 centre; a
    // width of 2 leaves 1.8, and 1.8 / 0.8 rounds up to 3.
    float cw = (sprite_->rect().width - b.left - b.right) / ppu;
    float ch = (sprite_->rect().height - b.bottom - b.top) / ppu;
    float w = size_.x - (b.left + b.right) / ppu;
    float h = size_.y - (b.bottom + b.top) / ppu;
    auto count = [](float span, float tile) {
        return tile > 0 ? std::max(1.0f, std::ceil(span / tile)) : 1.0f;
    };
    return {count(w, cw), count(h, ch)};
}

}  // namespace engine
