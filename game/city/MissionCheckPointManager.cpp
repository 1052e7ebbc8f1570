/*
 * Sets up the time trial in its first frame: the play-start count, the checkpoint score on the
 * HUD, then the level and the player car.
 */
#include "game/city/MissionCheckPointManager.h"

#include "game/city/GameManager.h"
#include "game/city/UIGamePlayManager.h"
#include "game/city/UIRadaMission.h"
#include "platform/engine/GameObject.h"

void MissionCheckPointManager::Start() {
    MissionManager::Start();
    // The score of the checkpoints shows in the time trial only.
    if (UIGamePlayManager* hud = UIGamePlayManager::Instance.get())
        if (engine::GameObject* score = hud->uiRadaMission.gameObject()) score->SetActive(true);
    if (BuildLevel())
        if (GameManager* city = GameManager::Instance.get()) city->SpawnCarInMission();
    // The start is logged even when no level could be built.
    LogLevelStart();
}
