/*
 * Turns a solid contact or a trigger entry of the player car into one outcome: a failed mission
 * when a mission is set, otherwise a reload of the city.
 */
#include "game/city/DeathZone.h"

#include "framework/GameStateManager.h"
#include "game/city/CityTrigger.h"
#include "game/city/MissionManager.h"
#include "game/ui/UIInstance.h"
#include "game/ui/UILoading.h"
#include "platform/physics/Collision.h"

void DeathZone::OnCollisionEnter(const engine::Collision& collision) {
    if (CityTrigger::IsPlayer(collision.gameObject())) Impact();
}

void DeathZone::OnTriggerEnter(engine::Collider& other) {
    if (CityTrigger::IsPlayer(other)) Impact();
}

void DeathZone::Impact() {
    UIInstance* root = UIInstance::Instance.get();
    if (!root) return;
    if (root->currentMission != MissionType::None) {
        MissionManager::OpenFail(LoseReason::DeadZone);
        return;
    }
    // While a load is running further contacts end here, so Revice(true) follows just the contact
    // that started it.
    if (!root->uiLoading || root->uiLoading->isLoading()) return;  // one reload per fall
    root->uiLoading->LoadScence("BigCity");
    GameStateManager::Revice(true);
}
