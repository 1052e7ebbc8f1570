#pragma once

#include "platform/engine/BoundEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

// Turns the debug switch into scene-bound events: debugIsOn when it is on, debugIsOff when it is off.
class DebugModeListenner : public engine::Component {
  public:
    // Run when the switch is (or turns) on.
    engine::BoundEvent<> debugIsOn;
    // Run when the switch is (or turns) off.
    engine::BoundEvent<> debugIsOff;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    // Runs the event that matches isOn.
    void DebugModeOnChanged(bool isOn);

  private:
    engine::EventToken subscription_ = 0;
    bool subscribed_ = false;
};
