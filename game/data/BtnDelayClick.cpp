/*
 * Passes a click on to the shared UIInstance, if one exists.
 */
#include "game/data/BtnDelayClick.h"

#include "game/data/UIInstance.h"

void BtnDelayClick::ClickDelay() {
    if (UIInstance::Instance) UIInstance::Instance->BtnDelay();
}
