#pragma once

#include "platform/engine/Component.h"

// Put on a button whose click is bound to PlaySound: the click sounds the sound player's click effect.
class BtnSoundController : public engine::Component {
  public:
    // Plays the click effect.
    void PlaySound();
};
