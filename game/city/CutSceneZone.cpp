/*
 * Starts the dock cut scene when the player car enters, unless FirstTimeDock is already 1.
 */
#include "game/city/CutSceneZone.h"

#include "game/city/CityTrigger.h"
#include "game/city/GameManager.h"
#include "game/data/PlayerPreb.h"
#include "game/ui/UIInstance.h"
#include "platform/engine/GameObject.h"

void CutSceneZone::Start() {
    UIInstance* root = UIInstance::Instance.get();
    const bool mission = root && root->currentMission != MissionType::None;
    // Both conditions are needed to remove the zone; in free roam it stays active and
    // OnTriggerEnter does the refusing.
    if (PlayerPreb::FirstTimeDock() == 1 && mission) gameObject().SetActive(false);
}

void CutSceneZone::OnTriggerEnter(engine::Collider& other) {
    if (!CityTrigger::IsPlayer(other) || PlayerPreb::FirstTimeDock() == 1) return;
    if (GameManager* city = GameManager::Instance.get()) city->PlayCutScene(CutSceneType::Dock);
}
