#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class EventSystem;
}

// The persistent holder of the UI's input event system, carried by the boot scene. The first one records
// itself and survives scene loads; one arriving later (a reloaded boot scene) removes its own object.
class EventSystemManager : public engine::Component {
  public:
    // The live holder; empty when there is none.
    static engine::Handle<EventSystemManager> Instance;
    // The UI's input event system, set on the scene object.
    engine::Handle<engine::EventSystem> eventSystem;

  protected:
    void Awake() override;
};
