/*
 * Builds the delivery level, spawns the car only if that worked, and calls LogLevelStart
 * regardless.
 */
#include "game/city/MissionShipperManager.h"

#include "game/city/GameManager.h"

void MissionShipperManager::Start() {
    MissionManager::Start();
    if (BuildLevel())
        if (GameManager* city = GameManager::Instance.get()) city->SpawnCarInMission();
    LogLevelStart();
}
