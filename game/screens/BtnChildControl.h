#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/vehicle/CarSceneManager.h"

namespace engine {
class GameObject;
}

// A steering-mode button of the settings screen; its selection box shows the chosen mode.
class BtnChildControl : public engine::Component {
  public:
    engine::MobileController mobileController = engine::MobileController::TouchScreen;  // the mode chosen
    engine::Handle<engine::GameObject> box;                                             // the selection box

    // Shows the selection box.
    void On();
    // Hides the selection box.
    void Off();
    // The press: only this box shown, the mode stored as "CarControl" and given to the car's input (the
    // joystick mode is stored only; the vehicle package has no joystick input).
    void Click();
    // Gives a stored steering mode to the player car's input; a joystick or unknown value changes nothing.
    static void ApplyMode(int stored);
};
