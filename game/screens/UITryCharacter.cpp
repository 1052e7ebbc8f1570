/*
 * Runs the outfit choice before the first drive. Opening the screen clicks the first option of
 * each row, so a choice exists before the player touches anything, and ClickRace later asks the
 * options which of them is picked. Both need the garage and the UI root, and do nothing without
 * them.
 */
#include "game/screens/UITryCharacter.h"

#include "game/screens/GaraManager.h"
#include "game/screens/TryChild.h"
#include "game/ui/UIInstance.h"
#include "game/ui/UILoading.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"

std::vector<engine::Handle<TryChild>>* UITryCharacter::RowOf(ItemType type) {
    switch (type) {
        case ItemType::Hair:
            return &hair;
        case ItemType::Shirt:
            return &shirt;
        case ItemType::Pants:
            return &pant;
        default:
            return nullptr;
    }
}

void UITryCharacter::OnEnable() {
    if (!UIInstance::Instance || !GaraManager::Instance) return;
    for (auto* row : {&hair, &shirt, &pant})
        if (!row->empty() && row->front()) row->front()->Click();
    // With the delay of 3 seconds and the fade of 2.5, the message is fully visible 5.5 seconds
    // after opening.
    if (mess)
        engine::Tweens::Fade(*mess, 1, kMessFadeSeconds)
            ->SetDelay(kMessDelaySeconds)
            .SetEase(engine::Ease::Linear);
}

void UITryCharacter::OnDisable() {
    // Stops a fade that is still waiting or running, so it does not go on behind a closed screen.
    if (mess) engine::Tweens::Kill(mess.get());
}

void UITryCharacter::ClickRace() {
    if (!UIInstance::Instance || !GaraManager::Instance) return;
    if (UIInstance::Instance->uiLoading) UIInstance::Instance->uiLoading->LoadScence("BigCity");
    for (auto* row : {&hair, &shirt, &pant})
        for (const auto& option : *row)
            if (option && option->IsPicked()) {
                option->UnlockThisItem();
                // One grant per row at most; a row with nothing picked grants nothing.
                break;
            }
}
