#pragma once

#include "platform/engine/Component.h"

namespace engine {
class Transform;
}

// The arrow above the player car in the delivery and time-trial runs, turned towards the run's target
// each physics step.
class DirectionArrow : public engine::Component {
  public:
    // Turns towards the delivery's end point.
    void GetDirShipper();
    // Turns towards the time trial's next checkpoint, or its end point after the last.
    void GetDirRada();

  private:
    void TurnTowards(const engine::Transform* target);
};
