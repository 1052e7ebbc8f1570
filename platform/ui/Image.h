#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace engine {

// A picture on the canvas, optionally cut by a fill amount (progress bars, radial timers).
class Image : public Graphic {
  public:
    // How the sprite covers the rectangle.
    enum class Type { Simple, Sliced, Tiled, Filled };
    // The direction a filled image grows in.
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    // The picture shown.
    const SpriteRef& sprite() const { return sprite_; }
    void SetSprite(SpriteRef sprite) { sprite_ = std::move(sprite); }
    // How the picture covers the rectangle.
    Type type() const { return type_; }
    void SetType(Type t) { type_ = t; }
    // The direction the fill grows in.
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    // Where the fill starts: for horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial the corner or
    // edge index counted from the bottom (0) clockwise.
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int o) { fillOrigin_ = o; }
    // Share of the picture shown, clamped to [0, 1].
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    // Direction of a radial fill.
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool v) { fillClockwise_ = v; }
    // Keeps the picture's proportions inside the rectangle.
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v) { preserveAspect_ = v; }

    // Resizes the rectangle to the sprite's size in canvas units; without a sprite nothing changes.
    void SetNativeSize();
    // The size a layout gives the image: the sprite's native size, or zero without one.
    float preferredWidth() const;
    float preferredHeight() const;

  private:
    SpriteRef sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

}  // namespace engine
