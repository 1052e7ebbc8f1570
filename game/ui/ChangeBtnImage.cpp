/*
 * Swaps a button's picture as the pointer enters and leaves, and on the nitro button also
 * dismisses the nitro hint.
 */
#include "game/ui/ChangeBtnImage.h"

#include "game/city/UIGamePlayManager.h"
#include "game/city/UISuggestCursor.h"
#include "game/ui/UIInstance.h"
#include "platform/engine/GameObject.h"

// Limits the handler to the two events it implements.
engine::PointerEventMask ChangeBtnImage::handledPointerEvents() const {
    return engine::PointerEventType::Enter | engine::PointerEventType::Exit;
}

void ChangeBtnImage::OnPointerEnter(engine::PointerEventData&) {
    if (img) img->SetSprite(swapImg);
    if (!nitro || !UIInstance::Instance || !UIInstance::Instance->nitroCursor) return;
    if (UIGamePlayManager* hud = UIGamePlayManager::Instance.get())
        if (hud->nitroSuggestCursor) hud->nitroSuggestCursor->gameObject().SetActive(false);
    // Cleared even when no HUD or cursor was found, so later touches skip the hint until the flag
    // is raised again.
    UIInstance::Instance->nitroCursor = false;
}

void ChangeBtnImage::OnPointerExit(engine::PointerEventData&) {
    if (img) img->SetSprite(defaultImg);
}
