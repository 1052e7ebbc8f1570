#include "game/city/MissionPoint.h"

#include "game/city/GameManager.h"
#include "game/city/MissionCall.h"
#include "game/city/UIGamePlayManager.h"
#include "game/ui/UIInstance.h"
#include "platform/render/ParticleSystem.h"

void MissionPoint::Start() {
    CollectItem::Start();
    UIInstance* root = UIInstance::Instance.get();
    if (root && root->missionSuggest >= 0 && root->missionSuggest == static_cast<int>(missionType) &&
        isSuggestMission)
        currentTime = 1;
}

void MissionPoint::CollectedAction() {
    // The markers belong to free roam. A challenge removes them, but only at the end of its first frame,
    // and a car placed at a start beside a marker would otherwise take it in that frame's physics.
    UIInstance* root = UIInstance::Instance.get();
    if (root && root->currentMission != MissionType::None) return;
    Off();
    if (UIGamePlayManager* hud = UIGamePlayManager::Instance.get(); hud && hud->missionCall)
        hud->missionCall->ShowMission(missionType);
}

void MissionPoint::Off() {
    CollectItem::Off();
    if (cirlceGlow) cirlceGlow->Stop();
    if (GameManager* city = GameManager::Instance.get()) ++city->missionCollected;
}

void MissionPoint::On() {
    CollectItem::On();
    if (cirlceGlow) cirlceGlow->Play();
    if (GameManager* city = GameManager::Instance.get(); city && city->missionCollected > 0)
        --city->missionCollected;
}
