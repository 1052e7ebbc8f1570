#pragma once

#include <memory>
#include <string>

#include "Texture.h"
#include "platform/engine/Vector2.h"

namespace engine {

// Insets in pixels that a sliced sprite keeps unstretched: left, bottom, right, top.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
};

// A picture cut from a texture: the pixel rectangle, the pivot (0..1 within the rectangle) and the
// pixels that make one world unit.
class Sprite {
  public:
    // A sprite of the rectangle rect of texture; the texture is shared, not copied.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, const RectInt& rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100,
                                          SpriteBorder border = {});
    // A sprite of the whole texture, pivot in the centre.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    const RectInt& rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    const SpriteBorder& border() const { return border_; }
    // The sprite's size in world units (rectangle / pixels per unit).
    Vector2 size() const;

  private:
    std::string name_;
    std::shared_ptr<Texture> texture_;
    RectInt rect_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100;
    SpriteBorder border_;
};

}  // namespace engine
