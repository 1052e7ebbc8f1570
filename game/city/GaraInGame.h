#pragma once

#include "platform/engine/Component.h"

// A garage entrance: driving in stores it as the entrance last used and loads the garage.
class GaraInGame : public engine::Component {
  public:
    int id = 0;  // the garage entrance number

  protected:
    void OnTriggerEnter(engine::Collider& other) override;
};
