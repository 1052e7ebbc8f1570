/*
 * Collects the props below this object once in Awake, then forwards both group calls to those
 * still alive.
 */
#include "game/city/GroupActiveRigid.h"

#include "game/city/TriggerActiveRigid.h"
#include "platform/engine/GameObject.h"

void GroupActiveRigid::Awake() {
    // Drops entries from scene data, which would otherwise appear twice.
    _activeRigiControllers.clear();
    for (TriggerActiveRigid* prop : gameObject().GetComponentsInChildren<TriggerActiveRigid>(true))
        _activeRigiControllers.emplace_back(prop);
}

void GroupActiveRigid::ActiveRigids() {
    for (const auto& prop : _activeRigiControllers)
        if (prop) prop->ActiveRigid(true);
}

void GroupActiveRigid::ResetRigids() {
    for (const auto& prop : _activeRigiControllers)
        if (prop) prop->Reset();
}
