/*
 * Hands a press on the car view to the garage screen's ViewCar, and drops it when that screen does
 * not exist.
 */
#include "game/screens/UIViewCar.h"

#include "game/screens/UIGaraManager.h"
#include "game/ui/UIInstance.h"

void UIViewCar::OnPointerDown(engine::PointerEventData&) {
    if (UIInstance::Instance && UIInstance::Instance->uiGara) UIInstance::Instance->uiGara->ViewCar();
}
