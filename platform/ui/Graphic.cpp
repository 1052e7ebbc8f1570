/*
 * Links a drawn element to its rectangle, its canvas and the canvas groups that fade it. The
 * rectangle pointer is fetched in Awake, or on first use if something asks earlier, and then kept.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() {
    rect_ = gameObject().GetOrAddComponent<RectTransform>();
}

void Graphic::SetAlpha(float a) {
    // Goes through the virtual SetColor, so a subclass that overrides it also sees alpha changes.
    Color c = color();
    c.a = a;
    SetColor(c);
}

float Graphic::EffectiveAlpha() const {
    return color_.a * CanvasGroup::EffectiveAlpha(gameObject());
}

RectTransform& Graphic::rectTransform() const {
    if (!rect_) const_cast<Graphic*>(this)->rect_ = gameObject().GetOrAddComponent<RectTransform>();
    return *rect_;
}

Canvas* Graphic::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

bool Graphic::Raycast(float screenX, float screenY) const {
    if (!isActiveAndEnabled() || !raycastTarget_) return false;
    return rectTransform().ContainsScreenPoint({screenX, screenY});
}

}  // namespace engine
