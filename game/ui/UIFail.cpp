/*
 * Opens and closes the fail screen. Init gives way to a visible win screen, stops what is still
 * running in the challenge, then records the reason and shows itself.
 */
#include "game/ui/UIFail.h"

#include "game/city/GameManager.h"
#include "game/city/MissionBankManager.h"
#include "game/city/MissionManager.h"
#include "game/ui/UIInstance.h"
#include "game/ui/UIWinNew.h"
#include "platform/engine/GameObject.h"

void UIFail::Init(LoseReason reason) {
    UIInstance* root = UIInstance::Instance.get();
    if (root) {
        engine::GameObject* win = root->uiWin.gameObject();
        // Leaves before anything is stopped or counted, so a late failure does not touch the win.
        if (win && win->activeSelf()) return;
    }
    if (MissionManager* running = MissionManager::Running()) running->EndCountTime();
    // The bank chase's police stop with the result.
    if (GameManager* city = GameManager::Instance.get(); city && city->missionBankManager)
        city->missionBankManager->StopAICar();
    loseReason = reason;
    ++opened;
    gameObject().SetActive(true);
}

// Only the count is reset; loseReason keeps its last value until the next Init.
void UIFail::Close() {
    opened = 0;
    gameObject().SetActive(false);
}
