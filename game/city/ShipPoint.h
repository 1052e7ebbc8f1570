#pragma once

#include "platform/engine/Component.h"

// A checkpoint of the time trial. Only the next one is shown, so they are taken in order: taking it adds
// the speed to the score, shows the next checkpoint (or the end point after the last) and hides itself.
class ShipPoint : public engine::Component {
  protected:
    void OnTriggerEnter(engine::Collider& other) override;
};
