/*
 * Switches a tick object and a state picture together; a handle that is unset is simply skipped.
 */
#include "game/screens/ChildVoteCar.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"

void ChildVoteCar::On() {
    if (ticker) ticker->SetActive(true);
    if (imgState) imgState->SetSprite(select);
}

void ChildVoteCar::Off() {
    if (ticker) ticker->SetActive(false);
    if (imgState) imgState->SetSprite(unselect);
}
