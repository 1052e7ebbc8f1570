#pragma once

#include "platform/engine/Component.h"

// The dock trigger: the first time the player car reaches it, the dock cut scene plays.
class CutSceneZone : public engine::Component {
  protected:
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
