#pragma once

#include "platform/engine/Component.h"

// Put on a button whose click is bound to ClickDelay: the click blocks the UI input for a moment, so a
// second tap during the screen change reaches nothing.
class BtnDelayClick : public engine::Component {
  public:
    // Starts the UI root's input block.
    void ClickDelay();
};
