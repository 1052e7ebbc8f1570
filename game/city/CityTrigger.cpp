/*
 * Decides whether a collider or object belongs to the player car, looking for the tag on the
 * object first and on its rigidbody second.
 */
#include "game/city/CityTrigger.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

bool CityTrigger::IsPlayer(engine::Collider& other) {
    if (other.gameObject().CompareTag("Player")) return true;
    engine::Rigidbody* body = other.attachedRigidbody();
    return body && body->gameObject().CompareTag("Player");
}

bool CityTrigger::IsPlayer(engine::GameObject* other) {
    if (!other) return false;
    if (other->CompareTag("Player")) return true;
    // A plain object has no attached body to ask, so the hierarchy is searched upwards.
    engine::Rigidbody* body = other->GetComponentInParent<engine::Rigidbody>();
    return body && body->gameObject().CompareTag("Player");
}
