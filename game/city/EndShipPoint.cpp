/*
 * Passes the player's entry to MissionManager::OpenWin and ignores other colliders.
 */
#include "game/city/EndShipPoint.h"

#include "game/city/CityTrigger.h"
#include "game/city/MissionManager.h"

void EndShipPoint::OnTriggerEnter(engine::Collider& other) {
    if (CityTrigger::IsPlayer(other)) MissionManager::OpenWin();
}
