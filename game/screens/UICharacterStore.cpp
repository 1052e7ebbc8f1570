/*
 * Runs the wardrobe around one event, onItemChangedCharacter of UIInstance. A selection raised
 * there comes back to OnItemChanged, which stores the piece, redraws its price buttons and dresses
 * the garage driver. Unlock and ClickDone work on that stored piece and raise the event again
 * after changing the user data, so the buttons and the driver refresh by the same path. The
 * subscription lasts from OnEnable to OnDisable and has to exist before the list is filled.
 */
#include "game/screens/UICharacterStore.h"

#include <string>
#include "game/ui/SetShown.h"

#include "game/data/GameDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/screens/BtnCusCharOption.h"
#include "game/screens/Character.h"
#include "game/screens/ChildCusChar.h"
#include "game/screens/GaraCamera.h"
#include "game/screens/GaraManager.h"
#include "game/screens/ItemCells.h"
#include "game/screens/RewardedOffer.h"
#include "game/ui/UIInstance.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RichTextLabel.h"

namespace {
// Also handed to the cell list as its selection callback. Without a UIInstance the selection is
// dropped.
void RaiseSelection(const BaseItemData& item) {
    if (UIInstance::Instance) UIInstance::Instance->onItemChangedCharacter.Invoke(item);
}
}  // namespace

void UICharacterStore::OnEnable() {
    if (!UIInstance::Instance) return;
    // A non-zero token means the screen is already subscribed, so one selection is not handled
    // twice. The callback holds a handle instead of the bare pointer and does nothing once the
    // screen is gone.
    if (itemToken_ == 0) {
        engine::Handle<UICharacterStore> self(this);
        itemToken_ = UIInstance::Instance->onItemChangedCharacter.Add([self](const BaseItemData& item) {
            if (self) self->OnItemChanged(item);
        });
    }
    ClearCells();
    ChangeItem(ItemType::Shirt);
    // This has to follow ChangeItem, which switches every tab off and lights none itself.
    if (btnCusCharOptions.size() > 4 && btnCusCharOptions[4]) btnCusCharOptions[4]->On();
    if (GaraManager::Instance && GaraManager::Instance->garaCamera)
        GaraManager::Instance->garaCamera->SwitchState(CameraType::Character);
}

void UICharacterStore::OnDisable() {
    if (itemToken_ != 0 && UIInstance::Instance)
        UIInstance::Instance->onItemChangedCharacter.Remove(itemToken_);
    // Cleared even when UIInstance is gone, or the next OnEnable would take the old token for a
    // live subscription.
    itemToken_ = 0;
}

void UICharacterStore::ClearCells() {
    if (!content) return;
    for (engine::Transform* child : content->transform().children()) {
        child->gameObject().SetActive(false);
        gameObject().engine().Destroy(&child->gameObject());
    }
}

void UICharacterStore::ChangeItem(ItemType itemType) {
    for (auto& tab : btnCusCharOptions)
        if (tab) tab->Off();
    ClearCells();
    // The old cells are gone by now, so a missing template, parent or manager leaves an empty
    // list, not the pieces of the previous kind.
    if (!childCusChar || !content || !GameDataManager::Instance || !UserDataManager::Instance) return;
    const std::vector<CharacterItem>* items = GameDataManager::Instance->GetCharItemArray(itemType);
    if (!items) return;
    ItemCells::Fill(
        gameObject().engine(), childCusChar, *items, [this](const CharacterItem&) { return content.get(); },
        [](engine::GameObject& cell, const CharacterItem& item) {
            if (auto* c = cell.GetComponent<ChildCusChar>()) c->Init(item);
        },
        RaiseSelection);
}

void UICharacterStore::OnItemChanged(const BaseItemData& selected) {
    // The argument may refer to currentItemData itself, as ClickDone raises that field. The copy
    // keeps the rest of the method on one piece.
    const BaseItemData item = selected;
    currentItemData = item;
    // All three buttons go off first, so an owned piece shows none and a locked one shows just
    // what its price entries bring back.
    SetShown(btnAds, false);
    SetShown(btnCoin, false);
    SetShown(btnGems, false);
    UserDataManager* data = UserDataManager::Instance.get();
    if (data && !data->IsItemUnlocked(item.itemType, item.id))
        ItemCells::ShowPrices(item, {btnCoin, txtPrice, btnGems, txtGem, btnAds});
    GaraManager* gara = GaraManager::Instance.get();
    if (!gara) return;
    // The driver takes the car spot's place in view.
    if (gara->car) gameObject().engine().Destroy(gara->car.get());
    // The handle is emptied at once because the car is only freed at the end of the frame; the
    // next selection then finds no car to destroy again.
    gara->car.reset();
    if (gara->character) gara->character->CustomCharacter(item.itemType, item.id);
}

void UICharacterStore::Unlock(UnlockType unlockType) {
    UserDataManager* data = UserDataManager::Instance.get();
    if (!data) return;
    // Raising the selection below rewrites currentItemData, whose price list this loop would
    // otherwise be walking. The ad callback also needs a piece that later selections cannot
    // change.
    const BaseItemData item = currentItemData;
    for (const UnlockPrice& price : item.unlockPrice) {
        // A piece is paid for once, however many presses reach here.
        if (price.unlockType != unlockType || data->IsItemUnlocked(item.itemType, item.id)) continue;
        const int amount = price.unlockPrice;
        switch (unlockType) {
            case UnlockType::Coins:
                // For a piece priced at 500 coins or 20 gems, a press on coins skips the gem entry
                // and tests the balance against 500; a player with 499 keeps them and nothing is
                // unlocked.
                if (!data->IsEnoughCoin(amount)) continue;
                data->UnlockItem(item.itemType, item.id);
                // The setter takes a change to the balance, not a new balance, hence the minus
                // sign.
                data->SetUserCoin(-amount);
                RaiseSelection(item);
                break;
            case UnlockType::Gems:
                if (!data->IsEnoughGem(amount)) continue;
                data->UnlockItem(item.itemType, item.id);
                data->SetUserGem(-amount);
                RaiseSelection(item);
                break;
            case UnlockType::Ads:
                // The reward may run at once or long after the press. It captures the piece and
                // not the screen, so it still works when the wardrobe has closed, and it tests
                // ownership again because the piece may have been bought meanwhile.
                RewardedOffer::Run("GARA_CUSTOM_ITEM_" + std::string(EnumName(item.itemType)), [item] {
                    UserDataManager* d = UserDataManager::Instance.get();
                    if (!d || d->IsItemUnlocked(item.itemType, item.id)) return;
                    d->UnlockItem(item.itemType, item.id);
                    RaiseSelection(item);
                });
                break;
            default:
                break;
        }
    }
}

void UICharacterStore::ClickDone() {
    UserDataManager* data = UserDataManager::Instance.get();
    // Wearing a piece for good takes owning it.
    if (!data || !data->IsItemUnlocked(currentItemData.itemType, currentItemData.id)) return;
    data->SetCurrentItemUserUse(currentItemData.itemType, currentItemData.id);
    RaiseSelection(currentItemData);
}

void UICharacterStore::ViewCharacter() {
    totalPress += 1;
    // Each tap restarts the window, so taps add up while the gaps stay under 0.25 seconds: taps at
    // 0, 0.2 and 0.4 count three, and the count returns to zero at about 0.65.
    if (checkPressCour) StopCoroutine(checkPressCour);
    checkPressCour = StartCoroutine(CheckPress());
}

engine::Routine UICharacterStore::CheckPress() {
    co_await engine::WaitForSeconds{kTapWindowSeconds};
    totalPress = 0;
}
