/*
 * Counts quick presses and flips the images' alpha from the second on.
 */
#include "game/city/HideSpecificUI.h"

#include "platform/ui/Image.h"

engine::PointerEventMask HideSpecificUI::handledPointerEvents() const {
    return static_cast<engine::PointerEventMask>(engine::PointerEventType::Down);
}

void HideSpecificUI::OnPointerDown(engine::PointerEventData&) {
    ++totalPress;
    if (totalPress > 1 && !imgUi.empty() && imgUi.front()) {
        // The first image decides for all, which brings mixed images into step: alpha 0.4 gives 0,
        // and 0 gives 1.
        const float alpha = imgUi.front()->color().a != 0 ? 0.0f : 1.0f;
        for (const auto& image : imgUi)
            if (image) image->SetAlpha(alpha);
    }
    // Each press restarts the wait.
    if (checkPressCour) StopCoroutine(checkPressCour);
    checkPressCour = StartCoroutine(ResetPress());
}

engine::Routine HideSpecificUI::ResetPress() {
    co_await engine::WaitForSeconds{kPressWindow};
    totalPress = 0;
}
