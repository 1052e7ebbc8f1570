#pragma once

#include "platform/engine/Component.h"

// A level's finish trigger: the player car entering it wins the challenge.
class EndShipPoint : public engine::Component {
  protected:
    void OnTriggerEnter(engine::Collider& other) override;
};
