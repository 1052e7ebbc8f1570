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

    // The contact callbacks, one per kind of report.
    enum class Contact {
        CollisionEnter,
        CollisionStay,
        CollisionExit,
        TriggerEnter,
        TriggerStay,
        TriggerExit
    };
    // False once the component has shown that its class leaves this callback as the base's empty body, so
    // the physics need not call it (nor prepare what it would be given).
    static bool Hears(const Component& c, Contact kind) {
        return !(c.quiet_ & (Component::kQuietCollisionEnter << static_cast<int>(kind)));
    }
};

}  // namespace engine
