#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class TriggerActiveRigid;

// Switches a whole group of knock-over props at once (bound in scene data).
class GroupActiveRigid : public engine::Component {
  public:
    std::vector<engine::Handle<TriggerActiveRigid>> _activeRigiControllers;  // the props below this object

    // Makes every prop of the group physical.
    void ActiveRigids();
    // Resets every prop of the group.
    void ResetRigids();

  protected:
    void Awake() override;
};
