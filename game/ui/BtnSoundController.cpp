/*
 * Plays the shared click effect on a button press, and stays silent when there is no sound player.
 */
#include "game/ui/BtnSoundController.h"

#include "game/city/SoundControl.h"

void BtnSoundController::PlaySound() {
    if (SoundControl* sound = SoundControl::Instance.get()) sound->PlayShot(sound->click);
}
