/*
 * Switches two optional objects in opposite directions, skipping an unset one.
 */
#include "framework/ui/BtnState.h"

void BtnState::OnBtn() {
    if (on) on->SetActive(true);
    if (off) off->SetActive(false);
}

void BtnState::OffBtn() {
    if (on) on->SetActive(false);
    if (off) off->SetActive(true);
}
