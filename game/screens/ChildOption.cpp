/*
 * Puts an item's picture into the slot for its kind and keeps the tile's marks in step with the
 * player record and the shared selection. InitCar or Init has to run first, since the marks and
 * Click work on the item stored there. Click only raises the shared event; the clicked tile gets
 * its outline when the event comes back through OnItemChanged, like the other listening tiles.
 */
#include "game/screens/ChildOption.h"

#include "game/data/UserDataManager.h"
#include "game/ui/SetShown.h"
#include "game/ui/UIInstance.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Sprite.h"

namespace {
void ShowPicture(const engine::Handle<engine::Image>& slot, const std::string& picture) {
    if (!slot) return;
    slot->SetSprite(engine::MakeSprite(picture, {128, 128}));
    slot->SetEnabled(true);
}
}  // namespace

void ChildOption::InitCar(const CarItemData& data) {
    // Keeps only the base part of the car, so the tier has to be shown from data here.
    currentItem = data;
    ShowPicture(car, data.itemAvatar);
    if (txtTier) txtTier->SetText(data.tier);
    ShowMarks();
}

void ChildOption::Init(const BaseItemData& item) {
    currentItem = item;
    switch (item.itemType) {
        case ItemType::Car:
            ShowPicture(car, item.itemAvatar);
            break;
        case ItemType::DishBrake:
        case ItemType::Rim:
            ShowPicture(rim, item.itemAvatar);
            break;
        case ItemType::Tire:
            ShowPicture(tire, item.itemAvatar);
            break;
        case ItemType::Smoke:
            ShowPicture(smoke, item.itemAvatar);
            break;
        case ItemType::Color:
            ShowPicture(color, item.itemAvatar);
            break;
        case ItemType::Skin:
            ShowPicture(skin, item.itemAvatar);
            break;
        default:
            break;
    }
    ShowMarks();
}

void ChildOption::ShowMarks() {
    UserDataManager* data = UserDataManager::Instance.get();
    if (!data) return;
    if (data->IsItemUnlocked(currentItem.itemType, currentItem.id)) {
        SetShown(locked, false);
    } else {
        // An item that is not owned keeps the lock as it was. The distance mark follows its Km
        // price, and without such a price it is left alone.
        for (const UnlockPrice& price : currentItem.unlockPrice)
            if (price.unlockType == UnlockType::Km)
                SetShown(enoughCondition, data->IsEnoughKm(static_cast<float>(price.unlockPrice)));
    }
    SetShown(select, data->GetCurrentItemUserUse(currentItem.itemType) == currentItem.id);
}

void ChildOption::OnItemChanged(const BaseItemData& selected) {
    SetShown(outline, selected.id == currentItem.id);
    UserDataManager* data = UserDataManager::Instance.get();
    if (!data) return;
    if (selected.id == currentItem.id && data->IsItemUnlocked(selected.itemType, selected.id)) {
        SetShown(locked, false);
        SetShown(enoughCondition, false);
    }
    // Done for unselected tiles too, so the mark leaves the item that was equipped before.
    SetShown(select, data->GetCurrentItemUserUse(currentItem.itemType) == currentItem.id);
}

void ChildOption::Click() {
    if (UIInstance::Instance) UIInstance::Instance->onItemChanged.Invoke(currentItem);
}

void ChildOption::OnEnable() {
    // A token other than 0 means the tile is already listening; adding again would handle each
    // selection twice.
    if (!UIInstance::Instance || itemToken_ != 0) return;
    engine::Handle<ChildOption> self(this);
    itemToken_ = UIInstance::Instance->onItemChanged.Add([self](const BaseItemData& item) {
        if (self) self->OnItemChanged(item);
    });
}

void ChildOption::OnDisable() {
    if (itemToken_ != 0 && UIInstance::Instance) UIInstance::Instance->onItemChanged.Remove(itemToken_);
    // Cleared even when the UI root is gone, so the next OnEnable can subscribe again.
    itemToken_ = 0;
}
