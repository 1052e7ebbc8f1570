/*
 * Passes a button's click on to the UI root, whose BtnDelay switches the event system off for its
 * wait time.
 */
#include "game/ui/BtnDelayClick.h"

#include "game/ui/UIInstance.h"

void BtnDelayClick::ClickDelay() {
    if (UIInstance::Instance) UIInstance::Instance->BtnDelay();
}
