#include "game/city/TriggerActiveRigidDeActive.h"

#include "game/city/TriggerActiveRigid.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collision.h"

void TriggerActiveRigidDeActive::OnValidate() {
    if (!triggerActiveRigid)
        triggerActiveRigid = gameObject().GetComponentInChildren<TriggerActiveRigid>(true);
}

void TriggerActiveRigidDeActive::OnCollisionEnter(const engine::Collision& collision) {
    // A prop woken on the ground touches the ground at once; only a moving body (a car, debris) hits it.
    if (!collision.rigidbody) return;
    if (TriggerActiveRigid* trigger = triggerActiveRigid.get()) trigger->OnImpact();
}
