/*
 * Takes a checkpoint when the player's car enters its trigger. The level's shipPos list holds the
 * checkpoints still to be taken, and being in it is what makes this one count, so further contacts
 * by the same car do nothing.
 */
#include "game/city/ShipPoint.h"

#include <algorithm>

#include "game/city/CityTrigger.h"
#include "game/city/GameManager.h"
#include "game/city/LevelManager.h"
#include "game/city/MissionCheckPointManager.h"
#include "game/city/UIGamePlayManager.h"
#include "game/city/UIRadaMission.h"
#include "platform/engine/GameObject.h"

void ShipPoint::OnTriggerEnter(engine::Collider& other) {
    if (!CityTrigger::IsPlayer(other)) return;
    GameManager* city = GameManager::Instance.get();
    MissionCheckPointManager* trial = city ? city->missionCheckPointManager.get() : nullptr;
    LevelManager* level = trial ? trial->levelManager.get() : nullptr;
    if (!level) return;
    auto& points = level->shipPos;
    auto mine = std::find_if(points.begin(), points.end(),
                             [this](const auto& p) { return p.get() == &gameObject(); });
    if (mine == points.end()) return;  // already taken
    // The erase comes before NextTarget, so this checkpoint is out of the list when the next
    // target is chosen.
    points.erase(mine);
    if (UIGamePlayManager* hud = UIGamePlayManager::Instance.get(); hud && hud->uiRadaMission)
        hud->uiRadaMission->Plus();
    if (engine::GameObject* next = level->NextTarget()) next->SetActive(true);
    gameObject().SetActive(false);
}
