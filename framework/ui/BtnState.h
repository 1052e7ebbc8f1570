#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

// A two-state button look: one object shown while on, another while off.
class BtnState : public engine::Component {
  public:
    // Sets the objects of the two looks (scene builders).
    void SetLooks(engine::GameObject* onLook, engine::GameObject* offLook) {
        on = onLook;
        off = offLook;
    }
    // Shows the on look.
    void OnBtn();
    // Shows the off look.
    void OffBtn();
    // A press: shows the on look.
    void Click() { OnBtn(); }

  private:
    engine::Handle<engine::GameObject> on;
    engine::Handle<engine::GameObject> off;
};
