/*
 * Handles a tap on a category tab by passing its item type to the customisation list and the
 * matching view to the garage camera, then switching its own look with On.
 */
#include "game/screens/btnCustomOption.h"

#include "game/screens/GaraCamera.h"
#include "game/screens/GaraManager.h"
#include "game/screens/UIGaraCustom.h"
#include "game/ui/UIInstance.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"

void btnCustomOption::Click() {
    if (UIInstance::Instance && UIInstance::Instance->uiGaraCustom)
        UIInstance::Instance->uiGaraCustom->ChangeItem(itemType);
    // An item type without a view of its own leaves the camera where it is.
    if (std::optional<CameraType> view = UIGaraCustom::ViewFor(itemType);
        view && GaraManager::Instance && GaraManager::Instance->garaCamera)
        GaraManager::Instance->garaCamera->SwitchState(*view);
    // Comes last, so the tab ends up highlighted whatever the list change did to it.
    On();
}

void btnCustomOption::On() {
    if (bg) bg->SetSprite(bgOn);
    if (mainOff) mainOff->SetActive(false);
    if (mainOn) mainOn->SetActive(true);
}

void btnCustomOption::Off() {
    if (bg) bg->SetSprite(bgOff);
    if (mainOff) mainOff->SetActive(true);
    if (mainOn) mainOn->SetActive(false);
}
