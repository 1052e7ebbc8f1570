#pragma once

#include <memory>

#include "Renderer.h"
#include "Sprite.h"

namespace engine {

// How a sprite renderer fills its size: at the sprite's own size, stretched with its borders kept
// (sliced), or repeated (tiled).
enum class SpriteDrawMode { Simple, Sliced, Tiled };

// Draws a sprite in the scene, tinted by a colour.
class SpriteRenderer : public Renderer {
  public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    // Sets the sprite; in simple mode the drawn size follows it.
    void SetSprite(std::shared_ptr<Sprite> sprite);
    Color color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }
    SpriteDrawMode drawMode() const { return drawMode_; }
    // Switching mode keeps the current size, so a sliced or tiled sprite starts at the sprite's size.
    void SetDrawMode(SpriteDrawMode mode);
    // The drawn size in world units: the sprite's own size in simple mode, else the size that was set.
    Vector2 size() const;
    // The size used in sliced and tiled mode; in simple mode it is kept for a later switch.
    void SetSize(Vector2 size) { size_ = size; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool on) { flipX_ = on; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool on) { flipY_ = on; }
    // In tiled mode: how many copies of the sprite's centre fit along each axis (at least 1).
    Vector2 TileCount() const;

  private:
    std::shared_ptr<Sprite> sprite_;
    Color color_ = Color::white();
    SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
    Vector2 size_{0, 0};
    bool flipX_ = false, flipY_ = false;
};

}  // namespace engine
