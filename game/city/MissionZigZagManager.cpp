/*
 * Runs the base start, then spawns the car only into a built level; LogLevelStart follows either
 * way.
 */
#include "game/city/MissionZigZagManager.h"

#include "game/city/GameManager.h"

void MissionZigZagManager::Start() {
    MissionManager::Start();
    if (BuildLevel())
        if (GameManager* city = GameManager::Instance.get()) city->SpawnCarInMission();
    LogLevelStart();
}
