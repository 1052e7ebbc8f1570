/*
 * Keeps wardrobe cells in step through one shared event: Click only invokes it with the cell's
 * piece, and each subscribed cell, the clicked one included, reacts in OnItemChanged. The cell
 * that matches lights its outline and, when the piece is owned, stores it as worn; the others drop
 * their outline.
 */
#include "game/screens/ChildCusChar.h"

#include "game/data/UserDataManager.h"
#include "game/ui/SetShown.h"
#include "game/ui/UIInstance.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

void ChildCusChar::OnEnable() {
    // A token other than 0 means the cell is already subscribed; a second Add would handle each
    // selection twice.
    if (!UIInstance::Instance || itemToken_ != 0) return;
    engine::Handle<ChildCusChar> self(this);
    itemToken_ = UIInstance::Instance->onItemChangedCharacter.Add([self](const BaseItemData& item) {
        if (self) self->OnItemChanged(item);
    });
}

void ChildCusChar::OnDisable() {
    if (itemToken_ != 0 && UIInstance::Instance)
        UIInstance::Instance->onItemChangedCharacter.Remove(itemToken_);
    // Cleared even when UIInstance is gone, so the next OnEnable can subscribe again.
    itemToken_ = 0;
}

void ChildCusChar::Init(const CharacterItem& item) {
    currentItem = item;
    if (main) main->SetSprite(engine::MakeSprite(item.itemAvatar, {128, 128}));
    UserDataManager* data = UserDataManager::Instance.get();
    if (!data) return;
    if (data->IsItemUnlocked(item.itemType, item.id)) SetShown(locked, false);
    SetShown(check, data->GetCurrentItemUserUse(item.itemType) == item.id);
}

void ChildCusChar::OnItemChanged(const BaseItemData& selected) {
    // Ids repeat across kinds: a cell answers only to a piece of its own kind.
    const bool mine = selected.itemType == currentItem.itemType && selected.id == currentItem.id;
    SetShown(outline, mine);
    SetShown(check, false);
    UserDataManager* data = UserDataManager::Instance.get();
    // A piece not owned is outlined but goes no further, so the stored choice stays as it was.
    if (!mine || !data || !data->IsItemUnlocked(selected.itemType, selected.id)) return;
    data->SetCurrentItemUserUse(currentItem.itemType, currentItem.id);
    SetShown(locked, false);
    SetShown(check, true);
}

void ChildCusChar::Click() {
    if (UIInstance::Instance) UIInstance::Instance->onItemChangedCharacter.Invoke(currentItem);
}
