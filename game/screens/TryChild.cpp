/*
 * Moves the highlight by switching the whole row off and then this option on, after which the
 * choice is stored and the garage driver dressed. The pick has no field of its own: the outline's
 * active flag holds it, and IsPicked reads it back. UnlockThisItem is the separate step that makes
 * the piece owned.
 */
#include "game/screens/TryChild.h"

#include "game/data/UserDataManager.h"
#include "game/screens/Character.h"
#include "game/screens/GaraManager.h"
#include "game/screens/UITryCharacter.h"
#include "game/ui/UIInstance.h"
#include "platform/engine/GameObject.h"

void TryChild::Click() {
    if (UIInstance::Instance && UIInstance::Instance->uITryCharacter)
        if (auto* row = UIInstance::Instance->uITryCharacter->RowOf(itemType))
            for (const auto& option : *row)
                if (option) option->Off();
    // Has to follow the loop: when the row contains this option too, the loop has just hidden its
    // outline.
    On();
    if (UserDataManager::Instance) UserDataManager::Instance->SetCurrentItemUserUse(itemType, id);
    if (GaraManager::Instance && GaraManager::Instance->character)
        GaraManager::Instance->character->CustomCharacter(itemType, id);
}

void TryChild::On() {
    if (outline) outline->SetActive(true);
}

void TryChild::Off() {
    if (outline) outline->SetActive(false);
}

// An option without an outline reports false even after Click.
bool TryChild::IsPicked() const {
    return outline && outline->activeSelf();
}

void TryChild::UnlockThisItem() {
    UserDataManager* data = UserDataManager::Instance.get();
    if (!data) return;
    // A piece the record owns already keeps its one entry.
    if (data->IsItemUnlocked(itemType, id)) {
        data->SetCurrentItemUserUse(itemType, id);
        return;
    }
    data->UnlockItem(itemType, id);
}
