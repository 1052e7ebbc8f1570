#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class GameObject;
}

// A sliding door: it rises when the player car comes in and comes back down when the car leaves.
class Door : public engine::Component {
  public:
    // World height of an open door, and seconds of each move.
    static constexpr float kOpenHeight = 10;
    static constexpr float kMoveSeconds = 2;

    engine::Handle<engine::GameObject> door;  // what slides
    float moveY = 0;                          // the world height it returns to
    bool isRunning = false;                   // the door is open

  protected:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnDestroy() override;
};
