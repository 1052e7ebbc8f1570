#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace engine {
class Collider;
class GameObject;
class MeshRenderer;
class Rigidbody;
}  // namespace engine

// Keeps a knock-over street prop static and without a live body until the player car comes near: the
// trigger round it then gives the prop a body and its solid shape, and takes them back when every player
// collider has left, unless the prop was hit. The first hit shows the prop's loose pieces, switches its
// lamps off and, with isImpactedDestroyThis, removes the trigger, so the prop stays physical.
class TriggerActiveRigid : public engine::Component {
  public:
    engine::Handle<engine::GameObject> target;             // the prop (the parent by default)
    engine::Handle<engine::Rigidbody> body;                // the prop's body, added on demand
    float mass = 75;                                       // the body's mass
    engine::Handle<engine::Collider> activeCollider;       // this object's trigger
    bool isImpacted = false;                               // the prop has been hit
    bool isImpactedDestroyThis = true;                     // remove the trigger after the first hit
    engine::Handle<engine::Collider> interactiveCollider;  // the prop's solid shape, on while physical
    std::vector<engine::Handle<engine::GameObject>> interactiveGameOjects;  // pieces shown after a hit
    std::vector<engine::Handle<engine::MeshRenderer>> lights;  // lamps; the first two go dark on a hit

    // Makes the prop physical (a live, colliding body) or static (kinematic, not colliding).
    void ActiveRigid(bool active);
    // Back to static and unhit, without a body.
    void Reset();
    // The first hit on the prop (forwarded from the prop's object).
    void OnImpact();
    // Fills the defaults from the object's shape: the trigger, the target, its collider and body. The
    // scene builder runs it once the prop is assembled.
    void OnValidate();
    // Player colliders inside the trigger now.
    int playersInside() const { return static_cast<int>(inside_.size()); }

  protected:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

  private:
    void Prune();
    std::vector<engine::Handle<engine::Collider>> inside_;
};
