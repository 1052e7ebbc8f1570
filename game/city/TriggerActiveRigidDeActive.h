#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class TriggerActiveRigid;

// On a knock-over prop's own object: hands the prop's first contact with a moving body to its trigger.
class TriggerActiveRigidDeActive : public engine::Component {
  public:
    engine::Handle<TriggerActiveRigid> triggerActiveRigid;  // the trigger among the prop's children

    // Finds the trigger among the children when none is set.
    void OnValidate();

  protected:
    void OnCollisionEnter(const engine::Collision& collision) override;
};
