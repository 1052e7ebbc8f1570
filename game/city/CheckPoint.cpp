/*
 * Toggles one marker from a pair of trigger callbacks, ignoring whatever is not the player car.
 */
#include "game/city/CheckPoint.h"

#include "game/city/CityTrigger.h"
#include "platform/engine/GameObject.h"

void CheckPoint::OnTriggerEnter(engine::Collider& other) {
    if (CityTrigger::IsPlayer(other) && item) item->SetActive(false);
}

void CheckPoint::OnTriggerExit(engine::Collider& other) {
    if (CityTrigger::IsPlayer(other) && item) item->SetActive(true);
}
