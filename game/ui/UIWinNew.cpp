/*
 * Shows and hides the mission win screen; opening yields to a fail screen already up, and
 * otherwise halts the countdown and the police before the object is activated.
 */
#include "game/ui/UIWinNew.h"

#include "game/city/GameManager.h"
#include "game/city/MissionBankManager.h"
#include "game/city/MissionManager.h"
#include "game/ui/UIFail.h"
#include "game/ui/UIInstance.h"
#include "platform/engine/GameObject.h"

void UIWinNew::Init() {
    UIInstance* root = UIInstance::Instance.get();
    if (root) {
        engine::GameObject* fail = root->uiFail.gameObject();
        if (fail && fail->activeSelf()) return;
    }
    if (MissionManager* running = MissionManager::Running()) running->EndCountTime();
    // The bank chase's police stop with the result.
    if (GameManager* city = GameManager::Instance.get(); city && city->missionBankManager)
        city->missionBankManager->StopAICar();
    // Counts calls, so a second Init with no Close between them gives 2.
    ++opened;
    gameObject().SetActive(true);
}

void UIWinNew::Close() {
    opened = 0;
    gameObject().SetActive(false);
}
