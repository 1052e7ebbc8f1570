/*
 * Spawns the mission car only once BuildLevel succeeds, and calls LogLevelStart either way.
 */
#include "game/city/MissionMegaRampManager.h"

#include "game/city/GameManager.h"

void MissionMegaRampManager::Start() {
    MissionManager::Start();
    if (BuildLevel())
        if (GameManager* city = GameManager::Instance.get()) city->SpawnCarInMission();
    LogLevelStart();
}
