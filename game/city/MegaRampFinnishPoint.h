#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

// The finish of the ramp course: the player car entering it shows the city camera and wins.
class MegaRampFinnishPoint : public engine::Component {
  protected:
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    engine::Routine Finish();
};
