#pragma once

#include "platform/engine/Component.h"

// Marks a button as the way back from what it stands on (a back, close, "no thanks" or continue button, or
// the HUD's pause button, the city's own way back): the device's back key presses the top-most one shown.
class BackButton : public engine::Component {
  public:
    // Presses the top-most marked button that a tap at its centre would reach, as a finger would; true
    // when one was pressed. Nothing is pressed while the UI takes no input, or when every marked button is
    // hidden, switched off or covered (a countdown, the garage's own screen).
    static bool PressTopmost();
};
