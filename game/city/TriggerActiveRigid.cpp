/*
 * Swaps a street prop between static and physical as player colliders come and go. OnValidate
 * wires the trigger, the prop, the forwarder and the solid shape into the static state. The
 * trigger events keep inside_ up to date and call ActiveRigid, while the forwarder on the prop
 * calls OnImpact. Once isImpacted is set, leaving the trigger no longer makes the prop static;
 * Reset clears it.
 */
#include "game/city/TriggerActiveRigid.h"

#include <exception>

#include "game/city/CityTrigger.h"
#include "game/city/GameManager.h"
#include "game/city/TriggerActiveRigidDeActive.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

void TriggerActiveRigid::OnValidate() {
    if (!activeCollider) activeCollider = gameObject().GetComponent<engine::Collider>();
    if (engine::Collider* trigger = activeCollider.get()) {
        trigger->SetTrigger(true);
        trigger->SetEnabled(true);
    }
    if (!target)
        if (engine::Transform* parent = gameObject().transform().parent()) target = &parent->gameObject();
    engine::GameObject* prop = target.get();
    if (!prop) return;
    // The forwarder sits on the prop's own object to receive its collisions; a repeated run reuses
    // the one already there.
    auto* forward = prop->GetOrAddComponent<TriggerActiveRigidDeActive>();
    forward->triggerActiveRigid = this;
    // A body already on the prop is kept but made inert, and its mass replaces the default 75, so
    // ActiveRigid later applies the same weight.
    if (engine::Rigidbody* existing = prop->GetComponent<engine::Rigidbody>()) {
        body = existing;
        mass = existing->mass();
        existing->SetKinematic(true);
        existing->SetDetectCollisions(false);
        engine::Log::Warning("Please remove Rigidbody in " + prop->name() + " to improve Performance");
    }
    if (!interactiveCollider) interactiveCollider = prop->GetComponent<engine::Collider>();
    if (engine::Collider* solid = interactiveCollider.get()) {
        if (auto* mesh = dynamic_cast<engine::MeshCollider*>(solid)) mesh->SetConvex(true);
        solid->SetTrigger(false);
        solid->SetEnabled(false);
    }
    for (const auto& piece : interactiveGameOjects)
        if (piece) piece->SetActive(false);
}

void TriggerActiveRigid::ActiveRigid(bool active) {
    // The trigger stays on while the prop is physical: switching it off would end its contact with the
    // car without a word, and the prop could never go static again.
    if (engine::Collider* trigger = activeCollider.get()) trigger->SetEnabled(true);
    if (engine::Collider* solid = interactiveCollider.get()) solid->SetEnabled(active);
    // The body is added once and then reused; going static only makes it kinematic and
    // contactless.
    if (!body && target) body = target->AddComponent<engine::Rigidbody>();
    if (engine::Rigidbody* rb = body.get()) {
        rb->SetKinematic(!active);
        rb->SetDetectCollisions(active);
        rb->SetMass(mass);
    }
}

void TriggerActiveRigid::Prune() {
    // A collider destroyed or switched off inside the trigger may never report its exit; left in
    // the list, it would hold the prop live.
    std::erase_if(inside_,
                  [](const engine::Handle<engine::Collider>& c) { return !c || !c->isActiveAndEnabled(); });
}

void TriggerActiveRigid::OnTriggerEnter(engine::Collider& other) {
    if (!CityTrigger::IsPlayer(other)) return;
    Prune();
    bool known = false;
    for (const auto& c : inside_)
        if (c.get() == &other) known = true;
    if (!known) inside_.emplace_back(&other);
    ActiveRigid(true);
}

void TriggerActiveRigid::OnTriggerExit(engine::Collider& other) {
    if (!CityTrigger::IsPlayer(other)) return;
    // With two player colliders inside, the first exit leaves one entry and the prop stays
    // physical; the second empties the list and makes it static.
    std::erase_if(inside_, [&other](const engine::Handle<engine::Collider>& c) { return c.get() == &other; });
    Prune();
    // Another player collider still inside keeps the prop live.
    if (!inside_.empty() || isImpacted) return;
    ActiveRigid(false);
}

void TriggerActiveRigid::OnImpact() {
    if (isImpacted) return;
    isImpacted = true;
    for (const auto& piece : interactiveGameOjects) {
        if (!piece) continue;
        // A piece that throws is logged and the remaining ones are still shown.
        try {
            piece->SetActive(true);
        } catch (const std::exception& e) {
            engine::Log::Error(name() + " ---- " + e.what());
        }
    }
    GameManager* city = GameManager::Instance.get();
    if (!lights.empty() && city && city->offLightMat) {
        if (lights[0]) lights[0]->SetSharedMaterial(city->offLightMat);
        if (lights.size() > 1 && lights[1]) lights[1]->SetSharedMaterial(city->offLightMat);
    }
    // This destroys the trigger's object, not target; with it gone, no exit event can turn the
    // prop static again.
    if (isImpactedDestroyThis) gameObject().engine().Destroy(&gameObject());
}

void TriggerActiveRigid::Reset() {
    isImpacted = false;
    ActiveRigid(false);
    if (engine::Rigidbody* rb = body.get()) gameObject().engine().Destroy(rb);
    // An empty handle makes the next ActiveRigid add a fresh body.
    body = {};
}
