/*
 * Only a collider that CityTrigger takes for the player's hides the gate.
 */
#include "game/city/ZigZagPoint.h"

#include "game/city/CityTrigger.h"
#include "platform/engine/GameObject.h"

void ZigZagPoint::OnTriggerEnter(engine::Collider& other) {
    if (CityTrigger::IsPlayer(other)) gameObject().SetActive(false);
}
