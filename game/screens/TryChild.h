#pragma once

#include "game/data/GameEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class GameObject;
}

// One option of the first-run try-out: a wardrobe piece the player may pick for the first drive. Picking
// it moves the highlight within its row, equips the piece without owning it and puts it on the driver.
class TryChild : public engine::Component {
  public:
    ItemType itemType = ItemType::None;          // the kind of piece
    int id = 0;                                  // the wardrobe id
    engine::Handle<engine::GameObject> outline;  // shown while picked

    // Picks this option.
    void Click();
    // Shows the highlight.
    void On();
    // Hides the highlight.
    void Off();
    // Grants the piece: owned, equipped and stored (only equipped when it is owned already).
    void UnlockThisItem();
    // True while the highlight is shown.
    bool IsPicked() const;
};
