#include "game/city/MissionCheckPointManager.h"

#include "game/city/GameManager.h"

void MissionCheckPointManager::Start() {
    MissionManager::Start();
    if (BuildLevel())
        if (GameManager* city = GameManager::Instance.get()) city->SpawnCarInMission();
    LogLevelStart();
}
