#pragma once

#include "Component.h"

namespace engine {

// Lets the platform layers (physics, application shell) deliver the callbacks that the engine itself does
// not raise. Game code never calls these.
class ComponentCallbacks {
  public:
    static void CollisionEnter(Component& c, const Collision& col) { c.OnCollisionEnter(col); }
    static void CollisionStay(Component& c, const Collision& col) { c.OnCollisionStay(col); }
    static void CollisionExit(Component& c, const Collision& col) { c.OnCollisionExit(col); }
    static void TriggerEnter(Component& c, Collider& other) { c.OnTriggerEnter(other); }
    static void TriggerStay(Component& c, Collider& other) { c.OnTriggerStay(other); }
    static void TriggerExit(Component& c, Collider& other) { c.OnTriggerExit(other); }
};

}  // namespace engine
