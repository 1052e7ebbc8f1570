#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

namespace engine {

class Canvas;
class RectTransform;

// Something the canvas draws: a colour, and whether it catches pointer hits. Images and labels are
// graphics; pointer events reach the topmost graphic under the pointer that is a raycast target.
class Graphic : public Component {
  public:
    // The colour the graphic is drawn with.
    Color color() const { return color_; }
    virtual void SetColor(const Color& c) { color_ = c; }
    // Replaces only the alpha of the colour.
    void SetAlpha(float a);
    // Whether pointer hits stop here.
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }

    // The alpha as drawn: the colour's, times every canvas group above.
    float EffectiveAlpha() const;
    // The rectangle of this graphic.
    RectTransform& rectTransform() const;
    // The nearest canvas above (or on) this object, or nullptr.
    Canvas* canvas() const;
    // True when the graphic is on and the screen point falls inside its rectangle.
    bool Raycast(float screenX, float screenY) const;

  protected:
    void Awake() override;

  private:
    Color color_ = Color::white();
    bool raycastTarget_ = true;
    RectTransform* rect_ = nullptr;
};

}  // namespace engine
