/*
 * Pointer events set a hover and a press flag, and the widget's look is worked out from them on
 * request instead of being stored. The interactable test comes first in that decision, so a change
 * of the switch or of a canvas group shows at the next query of state or tint.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace engine {

void Selectable::Awake() {
    if (!targetGraphic_) targetGraphic_ = Handle<Graphic>(gameObject().GetComponent<Graphic>());
}

void Selectable::OnDisable() {
    hovered_ = false;
    pressed_ = false;
}

Graphic* Selectable::targetGraphic() const {
    if (Graphic* g = targetGraphic_.get()) return g;
    return gameObject().GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

// The order of the tests is the priority: a widget both hovered and pressed reads Pressed, and
// either reads Disabled while input is off.
Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

Color Selectable::currentTint() const {
    switch (currentState()) {
        case State::Highlighted:
            return colors_.highlighted;
        case State::Pressed:
            return colors_.pressed;
        case State::Disabled:
            return colors_.disabled;
        case State::Normal:
            break;
    }
    return colors_.normal;
}

PointerEventMask Selectable::handledPointerEvents() const {
    return PointerEventType::Down | PointerEventType::Up | PointerEventType::Enter | PointerEventType::Exit;
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) pressed_ = true;
}
void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
}
// Recorded even while input is off, so a widget switched on under the pointer reads Highlighted
// without a new enter event.
void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
}
void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
}

}  // namespace engine
