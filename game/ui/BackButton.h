#pragma once

#include "platform/engine/Component.h"

// The device's back key (Esc on the desktop) and what it presses. On a button, it marks the way back from
// what the button stands on: a back, close, "no thanks" or continue button; the HUD's pause button is the
// city's own, pressed only as a last resort. On a popup or screen without a button, it marks one that has
// no way back (a countdown, a fine that must be paid): while it is shown, the key presses nothing under it.
class BackButton : public engine::Component {
  public:
    // Presses the way back drawn on top (canvas order, then hierarchy order) among the marked buttons shown,
    // interactable and reached by a tap at their centre, as a finger would; nothing when a marked screen
    // without one is drawn over it. Only when no other mark is up does a last resort take the key. True when
    // a button was pressed; nothing is pressed while the UI takes no input.
    static bool PressTopmost();

    // The city's own way back (the HUD's pause): pressed only while no popup or screen mark is shown.
    bool lastResort = false;
};
