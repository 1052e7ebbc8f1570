#pragma once

#include "platform/engine/Component.h"

// A fall out of the world: in a mission the fail flow opens, in free roam the city reloads and the car
// comes back at the last garage entrance.
class DeathZone : public engine::Component {
  public:
    // What a contact or an entry of the player car does.
    void Impact();

  protected:
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
};
