#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class GameObject;
}

// A course gate: its marker object hides while the player car is inside and shows again when it leaves.
class CheckPoint : public engine::Component {
  public:
    engine::Handle<engine::GameObject> item;  // the marker hidden while the player is inside

  protected:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
