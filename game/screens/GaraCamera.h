#pragma once

#include "game/screens/CameraType.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

// Switches the garage camera rig between its named views; the views and the blends between them are the
// animator's data.
class GaraCamera : public engine::Component {
  public:
    engine::Handle<engine::Animator> animator;  // the animator of the garage camera rig

    // Plays the animator state named after the view; a value outside the enumeration does nothing.
    void SwitchState(CameraType type);
};
