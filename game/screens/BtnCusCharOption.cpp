/*
 * Handles a press on a wardrobe tab: the store screen is given the tab's kind of piece, the garage
 * camera gets the view ViewFor picks for it, and the tab takes its highlighted background. The
 * store or camera step is skipped when its object is absent.
 */
#include "game/screens/BtnCusCharOption.h"

#include "game/screens/GaraCamera.h"
#include "game/screens/GaraManager.h"
#include "game/screens/UICharacterStore.h"
#include "game/ui/UIInstance.h"
#include "platform/ui/Image.h"

CameraType BtnCusCharOption::ViewFor(ItemType type) {
    switch (type) {
        case ItemType::Glasses:
        case ItemType::Hair:
        case ItemType::Mask:
        case ItemType::HairColor:
            return CameraType::Face;
        // A kind not listed above, such as Shirt or None, gets the whole figure.
        default:
            return CameraType::Character;
    }
}

void BtnCusCharOption::Click() {
    if (UIInstance::Instance && UIInstance::Instance->uICharacterStore)
        UIInstance::Instance->uICharacterStore->ChangeItem(charItemType);
    if (GaraManager::Instance && GaraManager::Instance->garaCamera)
        GaraManager::Instance->garaCamera->SwitchState(ViewFor(charItemType));
    On();
}

void BtnCusCharOption::On() {
    if (bg) bg->SetSprite(bgOn);
}

void BtnCusCharOption::Off() {
    if (bg) bg->SetSprite(bgOff);
}
