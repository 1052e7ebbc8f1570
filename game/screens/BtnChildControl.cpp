/*
 * Turns a press into the one chosen steering mode: Click clears the boxes of the buttons listed by
 * the settings screen, shows its own, then applies and stores the mode number. ApplyMode is
 * static, so a stored number can be applied without a button.
 */
#include "game/screens/BtnChildControl.h"

#include "game/data/PlayerPreb.h"
#include "game/screens/UISetting.h"
#include "game/ui/UIInstance.h"
#include "platform/engine/GameObject.h"

void BtnChildControl::On() {
    if (box) box->SetActive(true);
}

void BtnChildControl::Off() {
    if (box) box->SetActive(false);
}

void BtnChildControl::Click() {
    UIInstance* ui = UIInstance::Instance.get();
    if (ui && ui->uISetting)
        for (const auto& option : ui->uISetting->btnChildControls)
            if (option) option->Off();
    // Comes after the loop, which also clears this button's own box when it is in the list.
    On();
    const int mode = static_cast<int>(mobileController);
    ApplyMode(mode);
    PlayerPreb::SetCarControl(mode);
}

void BtnChildControl::ApplyMode(int stored) {
    using engine::MobileController;
    // The range is tested before the cast, so a number outside it never becomes an enum value.
    if (stored < static_cast<int>(MobileController::TouchScreen) ||
        stored > static_cast<int>(MobileController::SteeringWheel))
        return;
    engine::CarSceneManager::SetMobileController(static_cast<MobileController>(stored));
}
