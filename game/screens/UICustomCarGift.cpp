/*
 * Steps through the part kinds with a counter and a flag: number is the position in kOrder, and
 * picked_ tells whether an item is waiting to be applied. An item raised on onItemChanged is
 * previewed on the car and arms the apply button; Click_Apply grants it, disarms the button and
 * loads the next kind's tiles. Enabling resets both values and disabling drops the subscription,
 * so progress does not carry over between showings.
 */
#include "game/screens/UICustomCarGift.h"

#include <vector>

#include "game/data/GameDataManager.h"
#include "game/data/UserDataManager.h"
#include "game/screens/ChildOption.h"
#include "game/screens/GaraManager.h"
#include "game/screens/UIGaraCustom.h"
#include "game/ui/UIInstance.h"
#include "game/ui/UILoading.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RichTextLabel.h"

const char* UICustomCarGift::TitleOf(ItemType type) {
    switch (type) {
        case ItemType::Tire:
            return "PICK YOUR TIRE";
        case ItemType::DishBrake:
            return "PICK YOUR DISH BRAKE";
        case ItemType::Rim:
            return "PICK YOUR RIM";
        case ItemType::Color:
            return "PICK YOUR COLOR";
        case ItemType::Skin:
            return "PICK YOUR SKIN";
        case ItemType::Smoke:
            return "PICK YOUR SMOKE";
        default:
            return "";
    }
}

void UICustomCarGift::OnEnable() {
    UIInstance* ui = UIInstance::Instance.get();
    if (!ui) return;
    engine::Handle<UICustomCarGift> self(this);
    itemToken_ = ui->onItemChanged.Add([self](const BaseItemData& item) {
        if (self) self->OnItemChanged(item);
    });
    // Each showing starts over, on a fresh copy of the car in use that replaces the one shown.
    number = 0;
    picked_ = false;
    if (btnPlay) btnPlay->SetActive(false);
    if (mess) mess->SetActive(true);
    if (btnApply) btnApply->SetActive(false);
    if (GaraManager::Instance && GameDataManager::Instance && UserDataManager::Instance) {
        const int id = UserDataManager::Instance->GetCurrentItemUserUse(ItemType::Car);
        if (const CarItemData* car = GameDataManager::Instance->GetItemCarData(id))
            GaraManager::Instance->ShowCar(*car);
    }
    // Matches kOrder[0] with number at 0. Click_Apply raises number before it reads kOrder, so the
    // first kind is offered from here alone.
    Init(ItemType::Tire);
}

void UICustomCarGift::OnDisable() {
    if (itemToken_ && UIInstance::Instance) UIInstance::Instance->onItemChanged.Remove(itemToken_);
    itemToken_ = 0;
}

void UICustomCarGift::Init(ItemType itemType) {
    engine::Engine& engine = gameObject().engine();
    if (content) {
        // The children are gathered first, so destroying them cannot disturb the list being
        // walked.
        std::vector<engine::GameObject*> old;
        for (engine::Transform* child : content->transform().children()) old.push_back(&child->gameObject());
        for (engine::GameObject* go : old) engine.Destroy(go);
    }
    if (txtMess) txtMess->SetText(TitleOf(itemType));
    if (!content || !childOption) return;
    const std::vector<BaseItemData> items = UIGaraCustom::ItemsOf(itemType);
    // A kind with fewer than three items offers what it has: two items give two tiles, and none
    // leaves the list empty.
    for (int i = 0; i < kChoices && i < static_cast<int>(items.size()); ++i) {
        engine::GameObject* tile = engine.Instantiate(childOption, &content->transform());
        if (auto* option = tile->GetComponent<ChildOption>())
            option->Init(items[static_cast<std::size_t>(i)]);
    }
}

void UICustomCarGift::OnItemChanged(const BaseItemData& item) {
    // Tapping another tile before applying replaces the item, so only the last one tapped is
    // granted.
    currentItemData = item;
    picked_ = true;
    if (GaraManager::Instance) GaraManager::Instance->PreviewOnCar(item.itemType, item.id);
    if (btnApply) btnApply->SetActive(true);
}

void UICustomCarGift::Click_Apply() {
    // One grant per pick: a second tap before the next tile is tapped does nothing.
    if (!picked_ || number >= static_cast<int>(kOrder.size())) return;
    picked_ = false;
    if (btnApply) btnApply->SetActive(false);
    // The first apply takes number from 0 to 1 and offers kOrder[1], the brake disc. The sixth
    // takes it from 5 to 6, which equals the size, so the title gives way to the play button.
    ++number;
    if (UserDataManager::Instance)
        UserDataManager::Instance->UnlockItem(currentItemData.itemType, currentItemData.id);
    if (number < static_cast<int>(kOrder.size())) {
        Init(kOrder[static_cast<std::size_t>(number)]);
        return;
    }
    if (mess) mess->SetActive(false);
    if (btnPlay) btnPlay->SetActive(true);
}

void UICustomCarGift::Click_Play() {
    // Hidden before loading begins, so a second tap on it cannot request the city again.
    if (btnPlay) btnPlay->SetActive(false);
    UIInstance* ui = UIInstance::Instance.get();
    if (ui && ui->uiLoading) ui->uiLoading->LoadScence("BigCity");
}
