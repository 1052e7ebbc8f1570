#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"

namespace engine {

// The flat hit box of a scene element, in its own units: what an SDK's click tracking reads from an element
// the game registered with it. Nothing in the engine collides with it.
class BoxCollider2D : public Component {
  public:
    // Width and height of the box.
    Vector2 size{1, 1};
    // Centre of the box relative to the object.
    Vector2 offset{0, 0};
};

}  // namespace engine
