/*
 * Fills the customisation lists and turns a chosen tile into a preview, a purchase or an equip.
 * Selections travel through the UI root's onItemChanged event: OnItemChanged stores the item in
 * currentItemData, sets the buttons and previews it, and the Click methods then act on that field.
 * Unlock and ClickDone change the player's data first and raise the same item again, so the
 * buttons are worked out afresh from the saved state. The subscription lasts from OnEnable to
 * OnDisable.
 */
#include "game/screens/UIGaraCustom.h"

#include "framework/services/FirebaseManager.h"
#include "game/data/DailyProgress.h"
#include "game/data/FirebaseEvent.h"
#include "game/data/FirebaseLog.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerPreb.h"
#include "game/data/UserDataManager.h"
#include "game/screens/Character.h"
#include "game/screens/ChildOption.h"
#include "game/screens/GaraCamera.h"
#include "game/screens/GaraManager.h"
#include "game/screens/ItemCells.h"
#include "game/screens/RewardedOffer.h"
#include "game/screens/btnCustomOption.h"
#include "game/ui/SetShown.h"
#include "game/ui/UIInstance.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RichTextLabel.h"

namespace {
// The parameter name comes from the item's kind and the value is its id as text: a skin with id 3
// logs "skin" = "3".
void LogCustom(const BaseItemData& item) {
    Korvath::Base::Firebase::FirebaseManager::Instance()->LogEvent(
        FirebaseEvent::CUSTOM, {{UIGaraCustom::NamesFor(item.itemType).parameter, std::to_string(item.id)}});
}
void RaiseSelection(const BaseItemData& item) {
    if (UIInstance::Instance) UIInstance::Instance->onItemChanged.Invoke(item);
}
// Copies a typed catalogue list into plain base items. The range constructor slices the elements,
// so fields that a derived type adds do not reach the tiles.
template <class Item>
std::vector<BaseItemData> AsBase(const std::vector<Item>& items) {
    return {items.begin(), items.end()};
}
}  // namespace

UIGaraCustom::Names UIGaraCustom::NamesFor(ItemType type) {
    switch (type) {
        case ItemType::Skin:
            return {"skin", "unlock_skin_coin", "unlock_skin_diamond"};
        case ItemType::Color:
            return {"color", "unlock_color_coin", "unlock_color_diamond"};
        case ItemType::Tire:
            return {"tire", "unlock_tire_coin", "unlock_tire_diamond"};
        case ItemType::Rim:
            return {"rim", "unlock_rim_coin", "unlock_rim_diamond"};
        case ItemType::DishBrake:
            return {"dishbrake", "unlock_dishbrake_coin", "unlock_dishbrake_diamond"};
        case ItemType::Smoke:
            return {"smoke", "unlock_smoke_coin", "unlock_smoke_diamond"};
        default:
            return {};
    }
}

std::optional<CameraType> UIGaraCustom::ViewFor(ItemType type) {
    switch (type) {
        case ItemType::Skin:
        case ItemType::Color:
        case ItemType::Smoke:
            return CameraType::Skin;
        case ItemType::Tire:
        case ItemType::Rim:
            return CameraType::Wheel;
        case ItemType::DishBrake:
            return CameraType::DishBrake;
        default:
            return std::nullopt;
    }
}

std::vector<BaseItemData> UIGaraCustom::ItemsOf(ItemType type) {
    if (!GameDataManager::Instance) return {};
    const GaraCustomData& data = GameDataManager::Instance->garaCustomData;
    switch (type) {
        case ItemType::Skin:
            return AsBase(data.skin);
        case ItemType::Color:
            return AsBase(data.color);
        case ItemType::Tire:
            return AsBase(data.tire);
        case ItemType::Rim:
            return AsBase(data.rim);
        case ItemType::DishBrake:
            return AsBase(data.dishBrake);
        case ItemType::Smoke:
            return data.smoke;
        default:
            return {};
    }
}

std::optional<int> UIGaraCustom::DefaultIdOf(ItemType type) {
    const std::vector<BaseItemData> items = ItemsOf(type);
    switch (type) {
        // The default colour depends on the car in use, not on the order of the colour list.
        case ItemType::Color:
            if (!UserDataManager::Instance) return std::nullopt;
            return UserDataManager::Instance->GetDefaultColor(
                UserDataManager::Instance->GetCurrentItemUserUse(ItemType::Car));
        // The second entry is the default here, so a list of fewer than two has none: ids 10, 11,
        // 12 give 11, where the default branch would give 10.
        case ItemType::Smoke:
            if (items.size() < 2) return std::nullopt;
            return items[1].id;
        default:
            if (items.empty()) return std::nullopt;
            return items[0].id;
    }
}

void UIGaraCustom::OnEnable() {
    if (!UIInstance::Instance || !GaraManager::Instance) return;
    // Token 0 stands for not subscribed; the test keeps a repeated enable from adding a second
    // listener. The handle makes the callback do nothing once this component is gone.
    if (itemToken_ == 0) {
        engine::Handle<UIGaraCustom> self(this);
        itemToken_ = UIInstance::Instance->onItemChanged.Add([self](const BaseItemData& item) {
            if (self) self->OnItemChanged(item);
        });
    }
    Clear(content);
    ChangeItem(ItemType::Skin);
    // Must come after ChangeItem, which switches the tabs off; lighting the first tab earlier
    // would leave none lit.
    if (!btnCustomOptions.empty() && btnCustomOptions[0]) btnCustomOptions[0]->On();
}

void UIGaraCustom::OnDisable() {
    if (itemToken_ != 0 && UIInstance::Instance) UIInstance::Instance->onItemChanged.Remove(itemToken_);
    itemToken_ = 0;
}

void UIGaraCustom::Clear(const engine::Handle<engine::GameObject>& parent) {
    if (!parent) return;
    for (engine::Transform* child : parent->transform().children())
        gameObject().engine().Destroy(&child->gameObject());
}

void UIGaraCustom::ChangeItem(ItemType itemType) {
    for (auto& tab : btnCustomOptions)
        if (tab) tab->Off();
    // Both parents are emptied before the early return below, so a missing template or missing
    // user data leaves an empty list, not the previous category's tiles.
    Clear(content);
    Clear(defaultChild);
    if (!childOption || !content || !UserDataManager::Instance) return;
    const std::optional<int> defaultId = DefaultIdOf(itemType);
    // The default item's tile stands apart from the list.
    ItemCells::Fill(
        gameObject().engine(), childOption, ItemsOf(itemType),
        [&](const BaseItemData& item) {
            // Without a defaultChild, or when the category has no default, the tile falls back to
            // the ordinary list, so no item is dropped.
            const bool isDefault = defaultId && item.id == *defaultId && defaultChild;
            return isDefault ? defaultChild.get() : content.get();
        },
        [](engine::GameObject& tile, const BaseItemData& item) {
            if (auto* option = tile.GetComponent<ChildOption>()) option->Init(item);
        },
        RaiseSelection);
}

void UIGaraCustom::OnItemChanged(const BaseItemData& selected) {
    // The garage screen's car selection passes here while this screen is on its way out.
    if (!ViewFor(selected.itemType)) return;
    // ClickDone raises currentItemData itself, so the argument may refer to the very field written
    // next; the local copy keeps the rest of the method independent of it.
    const BaseItemData item = selected;
    currentItemData = item;
    SetShown(btnAds, false);
    SetShown(btnCoin, false);
    SetShown(btnGems, false);
    SetShown(btnDoned, false);
    UserDataManager* data = UserDataManager::Instance.get();
    if (!data) return;
    if (data->IsItemUnlocked(item.itemType, item.id)) {
        const bool equipped = data->GetCurrentItemUserUse(item.itemType) == item.id;
        SetShown(btnDone, !equipped);
        SetShown(btnDoned, equipped);
    } else {
        SetShown(btnDone, false);
        ItemCells::ShowPrices(item, {btnCoin, txtPrice, btnGems, txtGem, btnAds});
    }
    if (GaraManager::Instance) GaraManager::Instance->PreviewOnCar(item.itemType, item.id);
}

void UIGaraCustom::Unlock(UnlockType unlockType) {
    UserDataManager* data = UserDataManager::Instance.get();
    if (!data) return;
    const BaseItemData item = currentItemData;
    const Names names = NamesFor(item.itemType);
    // An entry the player cannot afford is passed over for the next of the same kind. With 600
    // coins and coin entries of 800 and 500, the first fails the check, the second pays 500 and
    // leaves 100.
    for (const UnlockPrice& price : item.unlockPrice) {
        // An item is paid for once, however many presses reach here.
        if (price.unlockType != unlockType || data->IsItemUnlocked(item.itemType, item.id)) continue;
        const int amount = price.unlockPrice;
        switch (unlockType) {
            case UnlockType::Coins:
                if (!data->IsEnoughCoin(amount)) continue;
                FirebaseLog::LogSpendVirtualCurrency(amount, names.coinSource);
                LogCustom(item);
                // The item must be unlocked before RaiseSelection, or OnItemChanged would still
                // find it locked and show its prices. The balance setter takes a change, hence the
                // minus sign.
                data->UnlockItem(item.itemType, item.id);
                data->SetUserCoin(-amount);
                RaiseSelection(item);
                DailyProgress::Add(GoalType::CustomizeCar);
                break;
            case UnlockType::Gems:
                if (!data->IsEnoughGem(amount)) continue;
                LogCustom(item);
                FirebaseLog::LogSpendVirtualCurrency(amount, names.gemSource);
                data->UnlockItem(item.itemType, item.id);
                data->SetUserGem(-amount);
                DailyProgress::Add(GoalType::CustomizeCar);
                RaiseSelection(item);
                break;
            case UnlockType::Ads:
                // The reward may arrive after this method has returned, so the callback holds its
                // own copy of the item and ignores whatever is selected by then.
                RewardedOffer::Run("GARA_CUSTOM_ITEM_" + std::string(EnumName(item.itemType)), [item] {
                    UserDataManager* d = UserDataManager::Instance.get();
                    // Checked again at reward time, since the item may have been unlocked while
                    // the ad was running.
                    if (!d || d->IsItemUnlocked(item.itemType, item.id)) return;
                    LogCustom(item);
                    DailyProgress::CountWatchedAd();
                    d->UnlockItem(item.itemType, item.id);
                    RaiseSelection(item);
                    DailyProgress::Add(GoalType::CustomizeCar);
                });
                break;
            default:
                break;
        }
    }
}

void UIGaraCustom::ClickDone() {
    UserDataManager* data = UserDataManager::Instance.get();
    // A locked item is refused even if the press gets here. For an owned one, raising it after
    // storing the choice makes OnItemChanged find it in use and swap btnDone for btnDoned.
    if (!data || !data->IsItemUnlocked(currentItemData.itemType, currentItemData.id)) return;
    data->SetCurrentItemUserUse(currentItemData.itemType, currentItemData.id);
    RaiseSelection(currentItemData);
}

void UIGaraCustom::ClickBack() {
    GaraManager* gara = GaraManager::Instance.get();
    if (!gara) return;
    if (gara->character) gara->character->gameObject().SetActive(true);
    if (gara->garaCamera) gara->garaCamera->SwitchState(CameraType::Car);
}
