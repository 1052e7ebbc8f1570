/*
 * Counts presses on this object and, from the second one before the pending reset, flips the
 * group's alpha and the mini-map together.
 */
#include "game/city/TouchInput.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"

engine::PointerEventMask TouchInput::handledPointerEvents() const {
    return static_cast<engine::PointerEventMask>(engine::PointerEventType::Down);
}

void TouchInput::OnPointerDown(engine::PointerEventData&) {
    ++totalPress;
    if (totalPress > 1) {
        if (engine::CanvasGroup* group = gameObject().GetComponent<engine::CanvasGroup>()) {
            const bool hidden = group->alpha() == 0;
            group->SetAlpha(hidden ? 1.0f : 0.0f);
            if (minimap) minimap->SetActive(hidden);
        }
    }
    // Each press restarts the wait: presses at 0, 0.2 and 0.4 s count 1, 2, 3 and toggle twice.
    if (checkPressCour) StopCoroutine(checkPressCour);
    checkPressCour = StartCoroutine(ResetPress());
}

engine::Routine TouchInput::ResetPress() {
    co_await engine::WaitForSeconds{kPressWindow};
    totalPress = 0;
}
